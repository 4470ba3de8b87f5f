#pragma once
// The fields of the main window that the letter reads and writes.

#include <cstdint>

#include "text/text.h"

namespace tolvek {

// The window derives from this, so the fields carry their names there; tolvek-render keeps one
// of its own.
struct Hauptfelder {
    Text dateiname;       // the e-invoice path; after a PDF run the PDF file name
    int32_t blocknr = 0;  // which block the block search returns, counted from 1
    int32_t wertnr = 0;   // which element the value lookup returns, counted from 1
    // "mit Beiblatt": the supplementary sheet follows the letter (beiblatt/beiblatt.h)
    bool beiblatt = true;
};

}  // namespace tolvek
