#pragma once
// A copy of a PDF's pages whose colour spaces poppler reads without colour management.

#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// The PDF's pages alone, in a new document, with every ICC-based colour space they use replaced
// by the device space of as many components, so reading their text builds no ICC transforms
// (the greater part of the time a PDF/A page's text took). Nothing else comes along: no output
// intents, no structure tree, none of the files the document carries. Only what the pages
// refer to is read, so a document whose structure tree holds most of its objects costs its
// pages alone. Nothing when qpdf cannot read or write it; the caller then reads the original.
std::optional<std::string> ohnefarbprofile(std::string_view pdf);

}  // namespace tolvek
