#pragma once
// What the printing tests share: the capture queue on the tests' own CUPS daemon, the invoices
// they print, and the check of a captured job against the placements of the same render.

#include <string>
#include <vector>

#include "output/aufzeichnung.h"
#include "tests/druck/privatcups.h"
#include "tests/support/pdflesen.h"
#include "text/text.h"

namespace tolvek::test {

// The queue every printing test prints on.
inline constexpr const char* fangname = "CAPTURE";

// Sets up a fresh capture queue on the running daemon; false with the reason in cups.fehler().
bool richtefangein(PrivatCups& cups);

// An invoice of three pages; with kaputt, item 26 (on page 2) has an amount that does not
// convert (a run that fails in the middle of the document).
std::string dreiseiten(bool kaputt = false);

// The queue's resolution and paper as Qt reports them, and where the painter's origin lies.
struct Druckerdaten {
    int dpi = 0;
    double breite = 0;  // paper, points
    double hoehe = 0;
    double links = 0;  // the printable area's corner, points from the paper's corner
    double oben = 0;
    std::string papier;
};
Druckerdaten druckerdaten(const std::string& name);

// Every visible placement of erwartet on its page of pdf, its left end and its baseline where
// the printer sink draws it on a printer of those data (whole pixels per millimetre, from the
// printable area's corner), within toleranz points. Returns how many were checked, the largest
// deviation across and down, and the texts whose baseline lies below the paper's edge.
struct Lage {
    Platzierung platzierung;
    double links;  // where it was read back, points from the paper's top-left corner
    double grundlinie;
};
struct Abgleich {
    int geprueft = 0;
    double quer = 0;
    double hoch = 0;
    std::vector<std::string> abseits;
    std::vector<Lage> lagen;
};
Abgleich pruefegedruckt(const Aufzeichnung& erwartet, const Pdf& pdf, const Druckerdaten& d,
                        double toleranz);

}  // namespace tolvek::test
