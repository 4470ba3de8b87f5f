#include "zahlcode/girocode.h"

#include <string_view>

#include "beleg/iban.h"

namespace tolvek {

namespace {

// One line of the code: a line break or other control character inside a value would shift
// every line after it, so each becomes a blank; at most so many characters, never cutting one.
std::string zeile(std::string_view text, std::size_t zeichen) {
    std::string s;
    std::size_t gezaehlt = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool folgebyte = (c & 0xC0) == 0x80;
        if (!folgebyte && gezaehlt++ == zeichen) {
            break;
        }
        s += c < 0x20 || c == 0x7F ? ' ' : text[i];
    }
    return s;
}

// A BIC has 8 or 11 letters and digits; anything else is left out rather than cut, since
// version 002 of the code needs no BIC inside the euro area and a wrong one stops the transfer.
std::string bic(std::string_view text) {
    const std::string s = ibanohneleer(text);
    if (s.size() != 8 && s.size() != 11) {
        return {};
    }
    for (const char c : s) {
        if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) {
            return {};
        }
    }
    return s;
}

constexpr std::size_t namenslaenge = 70;
constexpr std::size_t textlaenge = 140;

}  // namespace

std::optional<Girocode> girocode(const Beleg& b) {
    if (b.gutschrift || code(b.art) == "381" || code(b.waehrung) != "EUR") {
        return std::nullopt;
    }
    if (!b.summen.zahlbetrag || !b.summen.zahlbetrag->wert) {
        return std::nullopt;
    }
    const Dezimal betrag = b.summen.zahlbetrag->wert->gerundet(2);
    if (betrag <= Dezimal(0) || betrag > *Dezimal::lies("999999999.99")) {
        return std::nullopt;
    }
    const Zahlungsweg* weg = nullptr;
    for (const Zahlungsweg& w : b.zahlungswege) {
        const std::string_view mittel = code(w.code);
        if ((mittel == "30" || mittel == "58") && w.konto &&
            ibanpruefung(code(w.konto->iban)) == Iban::gueltig) {
            weg = &w;
            break;
        }
    }
    if (weg == nullptr) {
        return std::nullopt;
    }
    const Feld& name = b.zahlungsempfaenger && !code(b.zahlungsempfaenger->name).empty()
                           ? b.zahlungsempfaenger->name
                           : b.verkaeufer.name;
    Girocode g;
    g.empfaenger = zeile(code(name), namenslaenge);
    if (g.empfaenger.empty()) {
        return std::nullopt;
    }
    g.iban = ibanohneleer(code(weg->konto->iban));
    g.betrag = betrag.mitkomma(2) + " EUR";

    const std::string_view zweck = code(weg->verwendungszweck);
    const bool referenz = rfreferenz(zweck);
    if (referenz) {
        g.verwendung = ibanohneleer(zweck);
    } else if (!zweck.empty()) {
        g.verwendung = zeile(zweck, textlaenge);
    } else {
        const std::string_view nummer = code(b.nummer);
        g.verwendung =
            zeile(nummer.empty() ? "Rechnung" : "Rechnung " + std::string(nummer), textlaenge);
    }

    g.nutzlast = "BCD\n002\n1\nSCT\n";
    g.nutzlast += bic(code(weg->konto->bic)) + "\n";
    g.nutzlast += g.empfaenger + "\n" + g.iban + "\nEUR" + betrag.text(2, '.') + "\n\n";
    g.nutzlast += referenz ? g.verwendung : "\n" + g.verwendung;
    return g;
}

}  // namespace tolvek
