// Each line item's details beyond the letter's table: notes, period, allowances and charges,
// price details, quantity with its unit, identifiers, classification, origin, attributes; the
// sub-lines of an XRechnung invoice below their line.
#include <optional>

#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"
#include "codelisten/codelisten.h"

namespace tolvek {

namespace {

std::optional<Text> mit(const char* label, const Zahlfeld& f, Text (*form)(const Zahl&)) {
    if (!f) {
        return std::nullopt;
    }
    return Text(label) + form(*f);
}

Text mengeundpreis(const Position& p) {
    std::optional<Text> steuer;
    if (p.kategorie || p.satz) {
        steuer = "Umsatzsteuer " + (p.kategorie ? steuerkategorie(*p.kategorie) : Text());
        if (p.satz) {
            *steuer += (p.kategorie ? " " : "") + prozent(*p.satz);
        }
    }
    return verbunden({mit("", p.menge, menge), mit("Nettopreis ", p.preis, betrag),
                      mit("Bruttopreis ", p.bruttopreis, betrag),
                      mit("Preisnachlass ", p.preisnachlass, betrag),
                      mit("Preis je ", p.basismenge, menge), steuer});
}

Zeilen einzelheiten(const Position& p) {
    Zeilen z;
    for (const std::string& notiz : p.notizen) {
        z.add("Bemerkung", notiz);
    }
    z.add("Beschreibung", p.beschreibung);
    // What every line has goes into one row, so a long invoice's sheet stays short.
    z.add("Menge, Preis, Steuer", mengeundpreis(p));
    if (p.zeitraum) {
        z.add("Leistungszeitraum", zeitraum(*p.zeitraum));
    }
    for (const Zuschlag& s : p.zuschlaege) {
        z.add(s.zuschlag ? "Zuschlag" : "Nachlass", zuschlagstext(s));
    }
    if (p.objekt) {
        z.add("Objektkennung (130)", kennung(*p.objekt));
    }
    z.add("Bestellposition", p.bestellposition);
    z.add("Buchungskonto des K\xC3\xA4ufers", p.buchungskonto);
    z.add("Artikelnummer des Verk\xC3\xA4ufers", p.verkaeuferkennung);
    z.add("Artikelnummer des K\xC3\xA4ufers", p.kaeuferkennung);
    if (p.standardkennung) {
        z.add("Standardkennung", kennung(*p.standardkennung));
    }
    for (const Kennung& k : p.klassifikationen) {
        z.add("Klassifikation", kennung(k));
    }
    z.add("Herkunftsland", p.herkunft);
    for (const Merkmal& m : p.merkmale) {
        z.add(m.name, m.wert);
    }
    return z;
}

void position(Blatt& blatt, const Position& p, int tiefe) {
    const Text titel = "Position " + p.kennung + (p.name ? ": " + *p.name : Text());
    Zeilen z = einzelheiten(p);
    if (tiefe > 0 || !p.unterpositionen.empty()) {
        // A sub-line is not on the letter at all: its amount belongs here.
        if (p.betrag) {
            z.add("Betrag", betrag(*p.betrag));
        }
    }
    blatt.untergruppe(titel, z);
    for (const Position& u : p.unterpositionen) {
        position(blatt, u, tiefe + 1);
    }
}

}  // namespace

void positionsangaben(Blatt& blatt, const Beleg& b) {
    if (b.positionen.empty()) {
        return;
    }
    blatt.ueberschrift("Angaben zu den Positionen");
    for (const Position& p : b.positionen) {
        position(blatt, p, 0);
    }
}

}  // namespace tolvek
