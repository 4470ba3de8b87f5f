#pragma once
// A file the e-invoice carries, handed to a sink after the letter: the PDF embeds it, the
// printer leaves it out (the sheet lists it), the recording keeps it.

#include <string>

#include "text/text.h"

namespace tolvek {

struct Dateianhang {
    Text name;          // a base name safe for a file system, as the Beleg holds it (UTF-8)
    Text mimetyp;       // "application/pdf"; empty when the e-invoice names none
    Text beschreibung;  // UTF-8, empty when there is none
    std::string daten;  // the decoded bytes
};

}  // namespace tolvek
