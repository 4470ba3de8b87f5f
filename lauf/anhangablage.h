#pragma once
// tolvek-render --anhaenge: each attachment of an e-invoice also written as a file of its own
// beside the PDF.

#include <string_view>

#include "text/text.h"

namespace tolvek {

// The name numbered as a PDF is: " (n)" before its extension ("a.csv" as its second copy is
// "a (2).csv"; "LIESMICH" is "LIESMICH (2)").
Text nummerierteranhang(const Text& name, int n);

// Writes daten as stamm + " Anhang " + name ("…/Beleg-471102 Anhang Stundenzettel.csv"),
// stamm being the PDF's path without ".pdf", through a new file renamed into place and never
// over any file: where the name is taken, the name is numbered (" (2)", " (3)", ...). name
// must be a plain base name (see sicheranhangname), so the file lands in stamm's folder and
// nowhere else; anything else raises Exception. Returns the path written; raises EInOutError
// when the file cannot be written.
Text schreibeanhang(const Text& stamm, const Text& name, std::string_view daten);

}  // namespace tolvek
