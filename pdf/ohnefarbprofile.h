#pragma once
// A copy of a PDF's pages whose colour spaces poppler reads without colour management.

#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// The PDF with every ICC-based colour space replaced by the device space of as many components
// and without output intents, so reading its text builds no ICC transforms (the greater part
// of the time a PDF/A page's text took), and without the files it carries, which no page shows.
// Nothing when qpdf cannot read or write it; the caller then reads the original.
std::optional<std::string> ohnefarbprofile(std::string_view pdf);

}  // namespace tolvek
