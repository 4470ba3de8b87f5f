// What the groups of rules share: amounts as the arithmetic takes them, figures as a sentence
// names them, and the few questions every group asks of the invoice.
#include <algorithm>
#include <cctype>

#include "pruefung/regeln.h"

namespace tolvek::pruefung {

Dezimal wert(const Zahlfeld& z) {
    return da(z) ? *z->wert : Dezimal();
}

bool da(const Zahlfeld& z) {
    return z && z->wert;
}

Dezimal cent(const Dezimal& x) {
    return x.gerundet(2);
}

std::string euro(const Dezimal& x) {
    return x.mitkomma(2);
}

std::string zahl(const Dezimal& x) {
    return x.mitkomma();
}

bool fehlt(const Feld& f) {
    return code(f).empty();
}

bool richtlinie(const Beleg& b, std::string_view teil) {
    if (!b.spezifikation) {
        return false;
    }
    const std::string& s = *b.spezifikation;
    const auto klein = [](char a, char c) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(c));
    };
    return std::search(s.begin(), s.end(), teil.begin(), teil.end(), klein) != s.end();
}

const Steuersumme* steuersumme(const Beleg& b) {
    // A second VAT total in the accounting currency carries no breakdown and is not what the
    // invoice's totals add up to.
    for (const Steuersumme& s : b.steuersummen) {
        if (!s.betrag || s.betrag->einheit.empty() || !b.waehrung ||
            s.betrag->einheit == code(b.waehrung)) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace tolvek::pruefung
