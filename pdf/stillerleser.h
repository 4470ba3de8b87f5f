#pragma once
// A PDF opened from memory with qpdf, its reports of what it repairs discarded: the clerk is
// told only what the program makes of the document.

#include <cstdio>
#include <string_view>

#include <qpdf/QPDF.hh>

namespace tolvek {

// Reads the PDF in bytes into q (which keeps pointing into them); raises what qpdf raises.
void oeffnestill(QPDF& q, std::string_view pdf);
// Reads the PDF from datei, which q reads from as it needs and closes at its end (also when
// this raises); name is for qpdf's messages.
void oeffnestill(QPDF& q, const char* name, std::FILE* datei);

}  // namespace tolvek
