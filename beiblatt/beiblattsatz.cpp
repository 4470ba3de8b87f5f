/*
 * Lays out the supplementary sheet row by row on the letter's pages. Blatt opens a page and prints
 * the title when constructed; headings and label/value rows follow, with values wrapped between
 * kWertX and the right limit. Before each further row, platzfuer compares ypos with kUntergrenze
 * and starts a new page with the title repeated. While ypos is beside the payment-code box on the
 * sheet's first page, the right limit moves left so text runs beside the box.
 */
#include "beiblatt/beiblattsatz.h"

#include <vector>

#include "beiblatt/beiblattformen.h"
#include "brief/seite.h"
#include "brief/textbreite.h"
#include "brief/umbruch.h"
#include "text/clear.h"

namespace tolvek {

namespace {

constexpr int32_t kLabelX = kLinkerRand;
// Labels stay within 50 mm: the longest of them ("Bezeichnung der Zahlungsart") takes 37.
constexpr int32_t kWertX = 72;
constexpr int32_t kGroesse = 8;
constexpr int32_t kTitelgroesse = 12;
constexpr int32_t kUeberschriftgroesse = 10;
// Between the box and the text beside it.
constexpr int32_t kBoxabstand = 3;
// Between a label and its value.
constexpr int32_t kSpaltenabstand = 2;

}  // namespace

Blatt::Blatt(Renderzustand& z, const Zahlcode& zahlcode)
    : z_(z), zahlcode_(zahlcode), ersteseite_(z.seite + 1) {
    folgeseite(z_);
    titel();
}

void Blatt::titel() {
    z_.drucke(kLinkerRand, z_.ypos,
              "Weitere Angaben zur " + z_.belegtitel() + " " + druckbar(z_.rechnungsnr),
              kTitelgroesse);
    z_.ypos += 2 * z_.zeilenabstand;
}

void Blatt::neueseite() {
    seitenwechsel(z_);
    titel();
}

int32_t Blatt::rechtegrenze() const {
    // With the box placed at ypos 40, rows starting above 100 end 48 mm (box plus gap) short of
    // the right margin.
    if (boxoben_ && z_.seite == ersteseite_ && z_.ypos < *boxoben_ + kZahlcodehoehe) {
        return kRechterRand - kZahlcodebreite - kBoxabstand;
    }
    return kRechterRand;
}

void Blatt::platzfuer(int32_t darunter) {
    if (z_.ypos + darunter > kUntergrenze) {
        neueseite();
    }
}

void Blatt::zahlcodeplatz() {
    // No box without a callback, after one was placed, off the first page, or when its 60 mm would
    // pass the bottom limit by more than one line spacing; so the callback runs at most once.
    if (!zahlcode_ || boxoben_ || z_.seite != ersteseite_ ||
        z_.ypos + kZahlcodehoehe > kUntergrenze + z_.zeilenabstand) {
        return;
    }
    boxoben_ = z_.ypos;
    zahlcode_(z_.ausgabe, kRechterRand - kZahlcodebreite, *boxoben_);
}

void Blatt::ueberschrift(const Text& text) {
    // Half a line of space, then a page break unless the heading's own height still fits.
    z_.ypos += z_.zeilenabstand / 2;
    platzfuer(z_.zeilenabstand + 1);
    z_.drucke(kLinkerRand, z_.ypos, druckbar(text), kUeberschriftgroesse);
    z_.ypos += z_.zeilenabstand + 1;
}

void Blatt::unterueberschrift(const Text& text) {
    platzfuer(z_.zeilenabstand);
    umbrochen(kLinkerRand, text);
}

void Blatt::umbrochen(int32_t x, const Text& text) {
    bool erste = true;
    // The width is taken once, so a value that starts beside the box keeps that narrow width on
    // rows below it.
    for (const Text& reihe : umbrechen(druckbar(text), kGroesse, rechtegrenze() - x)) {
        if (!erste) {
            // The first row relies on the caller's check; only later rows can move to a new page.
            platzfuer(0);
        }
        erste = false;
        z_.drucke(x, z_.ypos, reihe, kGroesse);
        z_.ypos += z_.zeilenabstand - 1;
    }
    // Each row advances one line spacing less 1, and one more unit follows the last, so n rows
    // take n * (zeilenabstand - 1) + 1.
    z_.ypos += 1;
}

void Blatt::zeile(const Text& label, const Text& wert) {
    // An empty value prints neither label nor value.
    if (wert.empty()) {
        return;
    }
    platzfuer(0);
    // A label longer than its column (an item attribute's name, say) gets rows of its own.
    if (!passtin(clear(label), kGroesse, kWertX - kLabelX - kSpaltenabstand)) {
        umbrochen(kLabelX, label);
        // Takes back umbrochen's extra unit so the value starts right below the label's rows.
        z_.ypos -= 1;
        platzfuer(0);
    } else {
        z_.drucke(kLabelX, z_.ypos, druckbar(label), kGroesse);
    }
    umbrochen(kWertX, wert);
}

void Blatt::zeilen(const Zeilen& zeilen) {
    for (const auto& [label, wert] : zeilen.liste) {
        zeile(label, wert);
    }
}

void Blatt::gruppe(const Text& titel, const Zeilen& zeilen) {
    if (!zeilen.leer()) {
        ueberschrift(titel);
        this->zeilen(zeilen);
    }
}

void Blatt::untergruppe(const Text& titel, const Zeilen& zeilen) {
    if (!zeilen.leer()) {
        unterueberschrift(titel);
        this->zeilen(zeilen);
    }
}

void Blatt::absatz(const Text& text) {
    platzfuer(0);
    umbrochen(kLinkerRand, text);
}

void Blatt::abschliessen() {
    fusszeile(z_);
}

}  // namespace tolvek
