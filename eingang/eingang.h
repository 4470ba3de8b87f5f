#pragma once
// The one way in: an e-invoice file read once into memory and turned, whatever its kind, into
// the one UBL text that the letter and the Beleg read.

#include "eingang/belegart.h"
#include "text/text.h"

namespace tolvek {

struct Eingang {
    Belegart art = Belegart::keine;  // rechnung or gutschrift: the kind of ubl
    Text ubl;                        // the UBL text, canonical (see kanonisch.h)
    bool umgewandelt = false;        // ubl was converted from another syntax (CII)
};

// Opens the file once (only a regular file, as the line reader does), reads it whole and
// decides its kind from those bytes: UBL as it is when the letter can read it, else rewritten
// canonically; CII through ciizuubl. Raises EInOutError for a file that cannot be read, then
// Exception(keineerechnung) for one that holds no e-invoice, and the conversion's Exception.
Eingang lieseingang(const Text& pfad);

}  // namespace tolvek
