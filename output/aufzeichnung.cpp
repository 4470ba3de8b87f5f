/*
 * Records each placement, fill and attachment with its page and counts pages, completions and
 * discards, writing nothing; protokoll renders the placements as text for comparison.
 */
#include "output/aufzeichnung.h"

namespace tolvek {

void Aufzeichnung::platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                             int32_t schriftgroesse) {
    // seite_ starts at 1 and only neueseite raises it, so each record carries the page current
    // then.
    platzierungen_.push_back(Platzierung{seite_, x, y, text, schriftart, schriftgroesse});
}

void Aufzeichnung::fuelle(double x, double y, double breite, double hoehe) {
    fuellungen_.push_back(Fuellung{seite_, x, y, breite, hoehe});
}

void Aufzeichnung::haengean(const Dateianhang& anhang) {
    anhaenge_.push_back(anhang);
}

void Aufzeichnung::neueseite() {
    ++seite_;
}

Text Aufzeichnung::abschliessen(const Text& pdfpfad) {
    ++abschluesse_;
    pdfpfad_ = pdfpfad;
    return pdfpfad;
}

void Aufzeichnung::verwerfen() noexcept {
    ++verwerfungen_;
}

Text Aufzeichnung::zeile(const Platzierung& p) {
    // Page 2, x 20, y 270, size 9, text "IBAN" gives "2 20 270 9 IBAN"; the font is left out.
    return std::to_string(p.seite) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
           std::to_string(p.groesse) + " " + p.text;
}

Text Aufzeichnung::protokoll() const {
    Text aus;
    for (const Platzierung& p : platzierungen_) {
        aus += zeile(p);
        aus += '\n';
    }
    return aus;
}

}  // namespace tolvek
