#include "eingang/eingang.h"

#include <utility>

#include "cii/ciizuubl.h"
#include "eingang/kanonisch.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek {

Eingang lieseingang(const Text& pfad) {
    Text bytes = liesdatei(pfad);
    Eingang e;
    e.art = belegart(bytes);
    switch (e.art) {
        case Belegart::keine:
            throw Exception(keineerechnung);
        case Belegart::cii:
            e.ubl = cii::ciizuubl(std::move(bytes));
            e.art = belegart(e.ubl);
            e.umgewandelt = true;
            break;
        case Belegart::rechnung:
        case Belegart::gutschrift:
            if (istkanonisch(bytes)) {
                e.ubl = std::move(bytes);
            } else {
                // A document that is no well-formed XML cannot be rewritten; the letter then
                // reads it as it is, as it always has.
                try {
                    e.ubl = kanonisch(bytes);
                } catch (const Exception&) {
                    e.ubl = std::move(bytes);
                }
            }
            break;
    }
    return e;
}

}  // namespace tolvek
