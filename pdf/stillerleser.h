#pragma once
// A PDF opened with qpdf that writes nothing of its own anywhere: what it repairs stays in the
// QPDF for Qpdfwarnungen (qpdfmeldung.h), and the clerk is told it in the program's words.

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
