#pragma once
// A PDF opened from memory with qpdf, its reports of what it repairs discarded: the clerk is
// told only what the program makes of the document.

#include <string_view>

#include <qpdf/QPDF.hh>

namespace tolvek {

// Reads the PDF in bytes into q (which keeps pointing into them); raises what qpdf raises.
void oeffnestill(QPDF& q, std::string_view pdf);

}  // namespace tolvek
