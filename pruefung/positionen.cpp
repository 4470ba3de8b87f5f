// Each line's amount against its quantity and price: a line that does not add up is a line the
// buyer pays wrongly, whatever the totals say.
#include <algorithm>

#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

// Decimals a price per base quantity is kept to: far below a cent for any quantity an invoice
// holds, so only the comparison rounds.
constexpr int kStellen = 12;

void zeilenregel(const Position& p, Befunde& befunde) {
    regel(befunde, "PEPPOL-EN16931-R120", [&]() -> std::optional<std::string> {
        if (!da(p.betrag) || !da(p.menge) || !da(p.preis)) {
            return std::nullopt;
        }
        const Dezimal basis = da(p.basismenge) ? wert(p.basismenge) : Dezimal(1);
        if (basis.istnull()) {
            return std::nullopt;
        }
        Dezimal zuschlaege;
        Dezimal nachlaesse;
        for (const Zuschlag& z : p.zuschlaege) {
            (z.zuschlag ? zuschlaege : nachlaesse) += wert(z.betrag);
        }
        const Dezimal produkt = wert(p.menge) * wert(p.preis);
        const Dezimal netto = basis == Dezimal(1)
                                  ? produkt
                                  : *produkt.geteilt(basis, std::max(kStellen, produkt.stellen()));
        const Dezimal soll = netto + zuschlaege - nachlaesse;
        if ((wert(p.betrag) - soll).betrag() <= *Dezimal::lies("0.02")) {
            return std::nullopt;
        }
        std::string text = "Position " + p.kennung + ": Menge " + zahl(wert(p.menge)) +
                           " mal Preis " + zahl(wert(p.preis));
        if (basis != Dezimal(1)) {
            text += " je " + zahl(basis);
        }
        if (!zuschlaege.istnull()) {
            text += " zuz\xC3\xBCglich Zuschl\xC3\xA4ge " + euro(zuschlaege);
        }
        if (!nachlaesse.istnull()) {
            text += " abz\xC3\xBCglich Nachl\xC3\xA4sse " + euro(nachlaesse);
        }
        return text + " ergibt " + euro(soll) + ", die Position nennt " + euro(wert(p.betrag)) +
               ".";
    });
    for (const Position& u : p.unterpositionen) {
        zeilenregel(u, befunde);
    }
}

}  // namespace

void positionsregeln(const Beleg& b, Befunde& befunde) {
    for (const Position& p : b.positionen) {
        zeilenregel(p, befunde);
    }
}

}  // namespace tolvek::pruefung
