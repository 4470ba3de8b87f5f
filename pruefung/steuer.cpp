// The VAT breakdown: each group's tax against its rate, and each group's net amount against the
// lines, charges and allowances of its category.
#include <array>

#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

struct Kategorie {
    std::string_view code;
    const char* netto;   // the id of the rule on the group's net amount
    const char* steuer;  // the id of the rule that its tax is 0; nullptr where it may be more
    bool jesatz;         // grouped by rate as well as by category
    const char* name;    // how a sentence names the lines of that category
};

constexpr std::array<Kategorie, 9> kKategorien = {{
    {"S", "BR-S-08", nullptr, true, ""},
    {"Z", "BR-Z-08", "BR-Z-09", false, "zum Nullsatz"},
    {"E", "BR-E-08", "BR-E-09", false, "ohne Steuer (steuerbefreit)"},
    {"AE", "BR-AE-08", "BR-AE-09", false, "mit Umkehr der Steuerschuld"},
    {"K", "BR-IC-08", "BR-IC-09", false, "der innergemeinschaftlichen Lieferung"},
    {"G", "BR-G-08", "BR-G-09", false, "der steuerfreien Ausfuhr"},
    {"O", "BR-O-08", "BR-O-09", false,
     "au\xC3\x9F"
     "erhalb des Steuerbereichs"},
    {"L", "BR-AF-08", nullptr, true, " (IGIC, Kanarische Inseln)"},
    {"M", "BR-AG-08", nullptr, true, " (IPSI, Ceuta und Melilla)"},
}};

const Kategorie* kategorie(const Feld& f) {
    for (const Kategorie& k : kKategorien) {
        if (k.code == code(f)) {
            return &k;
        }
    }
    return nullptr;
}

// How far a group's figures may stray from what its lines give: rounding per line adds up.
const Dezimal kToleranz(1);

// "zum Steuersatz 19 %", "ohne Steuer (steuerbefreit)": which lines a sentence speaks of.
std::string welche(const Kategorie& k, const Steuergruppe& g) {
    if (!k.jesatz) {
        return k.name;
    }
    return "zum Steuersatz " + zahl(wert(g.satz)) + " %" + k.name;
}

// Whether a line, allowance or charge of category and rate belongs to the group.
bool gehoertzu(const Kategorie& k, const Steuergruppe& g, const Feld& kat, const Zahlfeld& satz) {
    return code(kat) == k.code && (!k.jesatz || wert(satz) == wert(g.satz));
}

// The net amount of the group's lines, charges and allowances.
Dezimal netto(const Beleg& b, const Kategorie& k, const Steuergruppe& g) {
    Dezimal summe;
    for (const Position& p : b.positionen) {
        if (gehoertzu(k, g, p.kategorie, p.satz)) {
            summe += wert(p.betrag);
        }
    }
    for (const Zuschlag& z : b.zuschlaege) {
        if (gehoertzu(k, g, z.kategorie, z.satz)) {
            summe += z.zuschlag ? wert(z.betrag) : -wert(z.betrag);
        }
    }
    return summe;
}

}  // namespace

void steuerregeln(const Beleg& b, Befunde& befunde) {
    const Steuersumme* steuer = steuersumme(b);
    if (steuer == nullptr) {
        return;
    }

    for (const Steuergruppe& g : steuer->gruppen) {
        regel(befunde, "BR-CO-17", [&]() -> std::optional<std::string> {
            if (!da(g.basis) || !da(g.satz)) {
                return std::nullopt;
            }
            const Dezimal produkt = wert(g.basis) * wert(g.satz);
            const Dezimal soll = cent(*produkt.geteilt(Dezimal(100), produkt.stellen() + 2));
            if ((wert(g.steuer) - soll).betrag() <= kToleranz) {
                return std::nullopt;
            }
            return zahl(wert(g.satz)) + " % von " + euro(wert(g.basis)) + " ergeben " + euro(soll) +
                   " Steuer, die Rechnung nennt " + euro(wert(g.steuer)) +
                   "; erlaubt ist eine Abweichung von h\xC3\xB6"
                   "chstens 1,00.";
        });
    }

    // The net amounts first, then the taxes that must be 0, each in the order of the groups.
    for (const Steuergruppe& g : steuer->gruppen) {
        const Kategorie* k = kategorie(g.kategorie);
        if (k == nullptr) {
            continue;
        }
        regel(befunde, k->netto, [&]() -> std::optional<std::string> {
            if (!da(g.basis) || b.positionen.empty() || (k->jesatz && !da(g.satz))) {
                return std::nullopt;
            }
            const Dezimal soll = netto(b, *k, g);
            if ((wert(g.basis) - soll).betrag() <= kToleranz) {
                return std::nullopt;
            }
            return "Die Positionen " + welche(*k, g) +
                   " ergeben mit ihren Zuschl\xC3\xA4gen und Nachl\xC3\xA4ssen netto " +
                   euro(soll) + ", die Rechnung nennt daf\xC3\xBCr " + euro(wert(g.basis)) + ".";
        });
    }
    for (const Steuergruppe& g : steuer->gruppen) {
        const Kategorie* k = kategorie(g.kategorie);
        if (k == nullptr || k->steuer == nullptr) {
            continue;
        }
        regel(befunde, k->steuer, [&]() -> std::optional<std::string> {
            if (cent(wert(g.steuer)).istnull()) {
                return std::nullopt;
            }
            return "Auf die Positionen " + welche(*k, g) +
                   " f\xC3\xA4llt keine Steuer an, die Rechnung nennt daf\xC3\xBCr " +
                   euro(wert(g.steuer)) + ".";
        });
    }
}

}  // namespace tolvek::pruefung
