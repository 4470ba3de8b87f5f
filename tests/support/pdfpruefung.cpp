/*
 * Checks the text positions in a rendered PDF against the placements of a recording.
 * pruefepositionen converts each placement's millimetres to points and looks on its page for a
 * word equal to the text's first word whose left edge and baseline lie within the tolerance.
 * grundlinie gets the baseline from the bottom of poppler's box and Arial's descent, and utf8
 * turns the Windows-1252 text into the form poppler reports. zaehle counts exact word matches on
 * one page.
 */
#include "tests/support/pdfpruefung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "text/clear.h"

namespace tolvek::test {

std::string utf8(const Text& cp1252) {
    std::string aus;
    // Each UTF-16 unit becomes one to three bytes: 0xE4 gives U+00E4 and C3 A4, 0x80 gives U+20AC
    // and E2 82 AC.
    for (char16_t c : cp1252toutf16(cp1252)) {
        if (c < 0x80) {
            aus += static_cast<char>(c);
        } else if (c < 0x800) {
            aus += static_cast<char>(0xC0 | (c >> 6));
            aus += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            aus += static_cast<char>(0xE0 | (c >> 12));
            aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return aus;
}

double grundlinie(const Wort& w, double groesse) {
    // Measured once, on the first call.
    static const Schriftmass arial = schriftmass("Arial");
    // A box bottom of 100, a descent of 0.212 and size 10 give the baseline 97.88.
    return w.unten - arial.unterlaenge * groesse;
}

int pruefepositionen(const Aufzeichnung& erwartet, const Pdf& pdf, double toleranz,
                     const std::function<bool(const Platzierung&)>& auswahl) {
    int geprueft = 0;
    for (const Platzierung& p : erwartet.platzierungen()) {
        if (auswahl && !auswahl(p)) {
            continue;
        }
        const std::string text = utf8(p.text);
        // A text that starts with a blank gives an empty word and is skipped without counting.
        const std::string wort = text.substr(0, text.find(' '));
        if (wort.empty()) {
            continue;
        }
        ++geprueft;
        // 3 points per mm across; 800 - 2.7 per mm down, rounded halves to even (27 * y / 10
        // is exact in double, so nearbyint sees the true halves).
        const double x = 3.0 * p.x;
        // y 5 gives 13.5, rounded to even 14, so 786; y 15 gives 40.5, rounded to 40, so 760.
        const double y = 800.0 - std::nearbyint(27.0 * p.y / 10.0);
        if (p.seite < 1 || p.seite > static_cast<int>(pdf.seiten.size())) {
            ADD_FAILURE() << "page " << p.seite << " missing for " << text;
            continue;
        }
        const Seite& seite = pdf.seiten[static_cast<std::size_t>(p.seite - 1)];
        bool gefunden = false;
        for (const Wort& w : seite.woerter) {
            if (w.text == wort && std::abs(w.links - x) <= toleranz &&
                std::abs((seite.hoehe - grundlinie(w, p.groesse)) - y) <= toleranz) {
                gefunden = true;
                break;
            }
        }
        EXPECT_TRUE(gefunden) << "page " << p.seite << ": '" << text << "' expected at x " << x
                              << " baseline " << y << " (mm " << p.x << ", " << p.y << ")";
    }
    return geprueft;
}

int zaehle(const Pdf& pdf, int seite, const std::string& text) {
    int n = 0;
    // Pages count from 1; at() throws for a page the PDF does not have.
    for (const Wort& w : pdf.seiten.at(static_cast<std::size_t>(seite - 1)).woerter) {
        if (w.text == text) {
            ++n;
        }
    }
    return n;
}

}  // namespace tolvek::test
