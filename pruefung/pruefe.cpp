/*
 * Runs each rule group on the Beleg, all appending to one Befunde, so the order of the calls is
 * the order of the findings.
 */
#include "pruefung/pruefe.h"

#include "pruefung/regeln.h"

namespace tolvek {

Befunde pruefe(const Beleg& beleg) {
    Befunde befunde;
    pruefung::summenregeln(beleg, befunde);
    pruefung::steuerregeln(beleg, befunde);
    pruefung::pflichtregeln(beleg, befunde);
    pruefung::positionsregeln(beleg, befunde);
    pruefung::zahlungsregeln(beleg, befunde);
    pruefung::xrechnungsregeln(beleg, befunde);
    pruefung::profilregel(beleg, befunde);
    return befunde;
}

}  // namespace tolvek
