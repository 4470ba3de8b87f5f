// Whether the invoice can be paid as it says: a credit transfer needs an account to transfer
// to, and a mistyped IBAN sends the money nowhere or to someone else.
#include "beleg/iban.h"
#include "codelisten/codelisten.h"
#include "pruefung/regeln.h"

namespace tolvek::pruefung {

// Two passes over the payment means: the first asks each means whose code zahlart counts as credit
// transfer for an account, the second checks the IBAN only under code 58.
void zahlungsregeln(const Beleg& b, Befunde& befunde) {
    for (const Zahlungsweg& w : b.zahlungswege) {
        const std::string_view c = code(w.code);
        if (zahlart(c) != Zahlart::ueberweisung) {
            continue;
        }
        regel(befunde, "BR-61", [&]() -> std::optional<std::string> {
            // An account without an IBAN fails here just as a missing account does.
            if (w.konto && !fehlt(w.konto->iban)) {
                return std::nullopt;
            }
            return "F\xC3\xBCr die Zahlung per " + std::string(zahlungsartname(c)) + " (Code " +
                   std::string(c) +
                   ") nennt die Rechnung kein Konto des Zahlungsempf\xC3\xA4ngers.";
        });
    }
    for (const Zahlungsweg& w : b.zahlungswege) {
        // Means without an account or IBAN are skipped, so they get the BR-61 finding alone and
        // never an IBAN finding as well.
        if (code(w.code) != "58" || !w.konto || fehlt(w.konto->iban)) {
            continue;
        }
        regel(befunde, "IBAN", [&]() -> std::optional<std::string> {
            const std::string iban(code(w.konto->iban));
            // A badly formed IBAN and wrong check digits get different messages.
            switch (ibanpruefung(iban)) {
                case Iban::gueltig:
                    return std::nullopt;
                case Iban::form:
                    return "Die IBAN " + iban +
                           " ist ung\xC3\xBCltig: sie besteht nicht aus L\xC3\xA4nderkennung, "
                           "Pr\xC3\xBC"
                           "fziffern und Kontonummer.";
                // The break leads to the message after the switch, so the function also returns a
                // value for a result outside the three cases.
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
