// Whether the invoice can be paid as it says: a credit transfer needs an account to transfer
// to, and a mistyped IBAN sends the money nowhere or to someone else.
#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

// "Überweisung (Code 58)": the payment means as a sentence names it.
std::string zahlungsart(std::string_view c) {
    const std::string art = c == "58" ? "SEPA-\xC3\x9C"
                                        "berweisung"
                                      : "\xC3\x9C"
                                        "berweisung";
    return art + " (Code " + std::string(c) + ")";
}

enum class Iban { gueltig, form, pruefziffern };

// ISO 13616: two letters of the country, two check digits, up to 30 letters and digits; moved
// to the back with its letters as numbers (A = 10 ... Z = 35), it leaves 1 modulo 97. The
// electronic form has no blanks; the printed one groups by four, so blanks are passed over.
Iban ibanpruefung(std::string_view iban) {
    std::string s;
    for (const char c : iban) {
        if (c == ' ') {
            continue;
        }
        s += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const auto buchstabe = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    if (s.size() < 5 || s.size() > 34 || !buchstabe(s[0]) || !buchstabe(s[1]) || !ziffer(s[2]) ||
        !ziffer(s[3])) {
        return Iban::form;
    }
    int rest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[(i + 4) % s.size()];
        if (ziffer(c)) {
            rest = (rest * 10 + (c - '0')) % 97;
        } else if (buchstabe(c)) {
            rest = (rest * 100 + (c - 'A' + 10)) % 97;
        } else {
            return Iban::form;
        }
    }
    return rest == 1 ? Iban::gueltig : Iban::pruefziffern;
}

}  // namespace

void zahlungsregeln(const Beleg& b, Befunde& befunde) {
    for (const Zahlungsweg& w : b.zahlungswege) {
        const std::string_view c = code(w.code);
        if (c != "30" && c != "58") {
            continue;
        }
        regel(befunde, "BR-61", [&]() -> std::optional<std::string> {
            if (w.konto && !fehlt(w.konto->iban)) {
                return std::nullopt;
            }
            return "F\xC3\xBCr die Zahlung per " + zahlungsart(c) +
                   " nennt die Rechnung kein Konto des Zahlungsempf\xC3\xA4ngers.";
        });
    }
    for (const Zahlungsweg& w : b.zahlungswege) {
        if (code(w.code) != "58" || !w.konto || fehlt(w.konto->iban)) {
            continue;
        }
        regel(befunde, "IBAN", [&]() -> std::optional<std::string> {
            const std::string iban(code(w.konto->iban));
            switch (ibanpruefung(iban)) {
                case Iban::gueltig:
                    return std::nullopt;
                case Iban::form:
                    return "Die IBAN " + iban +
                           " ist ung\xC3\xBCltig: sie besteht nicht aus L\xC3\xA4nderkennung, "
                           "Pr\xC3\xBC"
                           "fziffern und Kontonummer.";
                case Iban::pruefziffern:
                    break;
            }
            return "Die IBAN " + iban +
                   " ist ung\xC3\xBCltig: ihre Pr\xC3\xBC"
                   "fziffern stimmen nicht.";
        });
    }
}

}  // namespace tolvek::pruefung
