// The document totals against what they are made of: lines, allowances and charges, net and
// VAT, gross and prepaid. Each total is checked only when the invoice states it and the total
// it starts from (a profile without lines has no sum of lines); what is added to or taken
// from that counts as 0 when the invoice leaves it out.
#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

constexpr const char* kNachlaesse = "Nachl\xC3\xA4sse";
constexpr const char* kZuschlaege = "Zuschl\xC3\xA4ge";

// The document's allowances (zuschlag false) or charges (true), summed, and whether it has any.
struct Zuschlagsumme {
    Dezimal summe;
    bool vorhanden = false;
};
Zuschlagsumme zuschlagsumme(const Beleg& b, bool zuschlag) {
    Zuschlagsumme s;
    for (const Zuschlag& z : b.zuschlaege) {
        if (z.zuschlag == zuschlag) {
            s.summe += wert(z.betrag);
            s.vorhanden = true;
        }
    }
    return s;
}

// BR-CO-11 and BR-CO-12: the stated sum of the document's allowances or charges.
void zuschlagsregel(const Beleg& b, Befunde& befunde, bool zuschlag) {
    const Zahlfeld& gesamt = zuschlag ? b.summen.zuschlaege : b.summen.nachlaesse;
    const std::string name = zuschlag ? kZuschlaege : kNachlaesse;
    regel(befunde, zuschlag ? "BR-CO-12" : "BR-CO-11", [&]() -> std::optional<std::string> {
        const Zuschlagsumme s = zuschlagsumme(b, zuschlag);
        if (!da(gesamt) && !s.vorhanden) {
            return std::nullopt;
        }
        if (da(gesamt) && cent(wert(gesamt)) == cent(s.summe)) {
            return std::nullopt;
        }
        std::string text = "Die " + name + " auf die Rechnung ergeben " + euro(s.summe);
        if (!da(gesamt)) {
            return text + ", die Rechnung nennt keine Summe der " + name + ".";
        }
        return text + ", die Rechnung nennt als Summe der " + name + " " + euro(wert(gesamt)) + ".";
    });
}

// " abzüglich Nachlässe 10,00" and the like: a term of a calculation, left out when it is 0.
std::string glied(const char* art, const std::string& name, const Dezimal& x) {
    if (x.istnull()) {
        return {};
    }
    // Appended piece by piece: a literal in front of a string has an optimised build warn of
    // overlapping copies that cannot happen (-Wrestrict).
    std::string g(" ");
    g += art;
    g += ' ';
    g += name;
    g += ' ';
    g += euro(x);
    return g;
}

// "Die Bruttosumme 119,00 abzüglich Anzahlung 20,00 ergibt 99,00, die Rechnung nennt als
// Zahlungsbetrag 119,00.", or "Die Bruttosumme ist 119,00, ..." with no term beside the first:
// the calculation as a clerk would write it down.
std::string rechnung(const std::string& name, const Dezimal& erstes, const std::string& glieder,
                     const Dezimal& ergebnis, const std::string& gesamtname,
                     const Dezimal& gesamt) {
    const std::string anfang = glieder.empty() ? "Die " + name + " ist " + euro(erstes)
                                               : "Die " + name + " " + euro(erstes) + glieder +
                                                     " ergibt " + euro(ergebnis);
    return anfang + ", die Rechnung nennt als " + gesamtname + " " + euro(gesamt) + ".";
}

// BR-CO-16, or BR-DEX-09 for an invoice of the XRechnung extension, where payments the seller
// collects for third parties are added to the amount due.
void zahlbetragsregel(const Beleg& b, Befunde& befunde) {
    const Summen& s = b.summen;
    const bool erweiterung = richtlinie(b, "extension:xrechnung");
    regel(befunde, erweiterung ? "BR-DEX-09" : "BR-CO-16", [&]() -> std::optional<std::string> {
        if (!da(s.zahlbetrag) || !da(s.brutto)) {
            return std::nullopt;
        }
        Dezimal fremd;
        if (erweiterung) {
            for (const Fremdzahlung& f : b.fremdzahlungen) {
                fremd += wert(f.betrag);
            }
        }
        const Dezimal soll = wert(s.brutto) - wert(s.vorausbezahlt) + wert(s.rundung) + fremd;
        if (cent(soll) == cent(wert(s.zahlbetrag))) {
            return std::nullopt;
        }
        const std::string glieder =
            glied("abz\xC3\xBCglich", "Anzahlung", wert(s.vorausbezahlt)) +
            glied("zuz\xC3\xBCglich", "Rundung", wert(s.rundung)) +
            glied("zuz\xC3\xBCglich", "Betr\xC3\xA4ge f\xC3\xBCr Dritte", fremd);
        return rechnung("Bruttosumme", wert(s.brutto), glieder, soll, "Zahlungsbetrag",
                        wert(s.zahlbetrag));
    });
}

}  // namespace

void summenregeln(const Beleg& b, Befunde& befunde) {
    const Summen& s = b.summen;

    regel(befunde, "BR-CO-10", [&]() -> std::optional<std::string> {
        if (!da(s.positionen) || b.positionen.empty()) {
            return std::nullopt;
        }
        Dezimal summe;
        for (const Position& p : b.positionen) {
            summe += wert(p.betrag);
        }
        if (cent(summe) == cent(wert(s.positionen))) {
            return std::nullopt;
        }
        return "Die Positionen ergeben " + euro(summe) +
               ", die Rechnung nennt als Summe der Positionen " + euro(wert(s.positionen)) + ".";
    });

    zuschlagsregel(b, befunde, false);
    zuschlagsregel(b, befunde, true);

    regel(befunde, "BR-CO-13", [&]() -> std::optional<std::string> {
        if (!da(s.netto) || !da(s.positionen)) {
            return std::nullopt;
        }
        const Dezimal soll = wert(s.positionen) - wert(s.nachlaesse) + wert(s.zuschlaege);
        if (cent(soll) == cent(wert(s.netto))) {
            return std::nullopt;
        }
        const std::string glieder = glied("abz\xC3\xBCglich", kNachlaesse, wert(s.nachlaesse)) +
                                    glied("zuz\xC3\xBCglich", kZuschlaege, wert(s.zuschlaege));
        return rechnung("Summe der Positionen", wert(s.positionen), glieder, soll, "Nettosumme",
                        wert(s.netto));
    });

    const Steuersumme* steuer = steuersumme(b);
    const Dezimal mwst = steuer != nullptr ? wert(steuer->betrag) : Dezimal();

    regel(befunde, "BR-CO-14", [&]() -> std::optional<std::string> {
        if (steuer == nullptr || !da(steuer->betrag) || steuer->gruppen.empty()) {
            return std::nullopt;
        }
        Dezimal summe;
        for (const Steuergruppe& g : steuer->gruppen) {
            summe += wert(g.steuer);
        }
        if (cent(summe) == cent(mwst)) {
            return std::nullopt;
        }
        return "Die Steuerbetr\xC3\xA4ge der einzelnen Steuers\xC3\xA4tze ergeben " + euro(summe) +
               ", die Rechnung nennt als Umsatzsteuer " + euro(mwst) + ".";
    });

    regel(befunde, "BR-CO-15", [&]() -> std::optional<std::string> {
        if (!da(s.brutto) || !da(s.netto)) {
            return std::nullopt;
        }
        const Dezimal soll = wert(s.netto) + mwst;
        if (cent(soll) == cent(wert(s.brutto))) {
            return std::nullopt;
        }
        return "Die Nettosumme " + euro(wert(s.netto)) + " und die Umsatzsteuer " + euro(mwst) +
               " ergeben " + euro(soll) + ", die Rechnung nennt als Bruttosumme " +
               euro(wert(s.brutto)) + ".";
    });

    zahlbetragsregel(b, befunde);
}

}  // namespace tolvek::pruefung
