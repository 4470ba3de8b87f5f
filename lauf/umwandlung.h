#pragma once
// What an e-invoice that is not UBL brings out of the render run besides its pages: the UBL it
// converts to (tolvek-render --ubl writes it beside it) and, for a hybrid PDF, the e-invoice
// embedded in it (--xml).

#include "lauf/eingabemenge.h"
#include "text/text.h"

namespace tolvek {

// The UBL an e-invoice was rendered from, and the path beside the file it belongs at.
struct Umwandlung {
    Text ubl;   // empty when the e-invoice was UBL already
    Text pfad;  // "Beleg-" + number + ".ubl.xml", numbered as the PDF is
    // A hybrid PDF's embedded e-invoice, byte for byte, and its name there; empty otherwise.
    Text xml;
    Text xmlname;
    Text stamm;  // the PDF's path without ".pdf" ("…/Beleg-1 (2)"), the XML's name begins so
};

// The UBL's path for a PDF's: the same name with ".ubl.xml" for ".pdf", so a numbered PDF
// "Beleg-1 (2).pdf" gets "Beleg-1 (2).ubl.xml".
Text ublpfad(const Text& pdfpfad);

// Writes the UBL to u.pfad beside the e-invoice: through a new file renamed into place, so a
// failed write leaves no truncated file, and never over an e-invoice of the call (an
// Exception): the one it came from or any other.
void schreibeubl(const Umwandlung& u, const Eingabemenge& eingaben);

// Writes the embedded e-invoice beside the PDF as u.stamm + " " + its name made safe
// ("Beleg-471102 factur-x.xml"), never over any file: where the name is taken, the number
// before the name counts on (" (2)", " (3)", ...). Returns the path written.
Text schreibexml(const Umwandlung& u);

}  // namespace tolvek
