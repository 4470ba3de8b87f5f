#pragma once
// A CII e-invoice's way through the render run: its bytes, the UBL it converts to, and the
// UBL file tolvek-render --ubl writes beside it.

#include "text/text.h"

namespace tolvek {

// The UBL a CII e-invoice was rendered from, and the path beside the CII file it belongs at.
struct Umwandlung {
    Text ubl;   // empty when the e-invoice was UBL already
    Text pfad;  // "Beleg-" + number + ".ubl.xml", numbered as the PDF is
};

// The UBL's path for a PDF's: the same name with ".ubl.xml" for ".pdf", so a numbered PDF
// "Beleg-1 (2).pdf" gets "Beleg-1 (2).ubl.xml".
Text ublpfad(const Text& pdfpfad);

// Writes the UBL to u.pfad beside the e-invoice: through a new file renamed into place, so a
// failed write leaves no truncated file, and never over the e-invoice itself (an Exception).
void schreibeubl(const Umwandlung& u, const Text& eingabe);

}  // namespace tolvek
