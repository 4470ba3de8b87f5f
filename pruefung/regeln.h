#pragma once
// The groups of rules pruefe runs, one file each, and what they share.

#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "text/dezimal.h"
#include "text/fehler.h"

namespace tolvek::pruefung {

void summenregeln(const Beleg& b, Befunde& befunde);      // BR-CO-10 to BR-CO-16, BR-DEX-09
void steuerregeln(const Beleg& b, Befunde& befunde);      // BR-CO-17, each VAT category
void pflichtregeln(const Beleg& b, Befunde& befunde);     // BR-02, -03, -06, -07, -16
void positionsregeln(const Beleg& b, Befunde& befunde);   // a line's amount
void zahlungsregeln(const Beleg& b, Befunde& befunde);    // BR-61, the IBAN
void xrechnungsregeln(const Beleg& b, Befunde& befunde);  // BR-DE-*
void profilregel(const Beleg& b, Befunde& befunde);       // an incomplete profile

// Whether the invoice is of a profile that has no lines (MINIMUM, BASIC WL).
bool unvollstaendigesprofil(const Beleg& b);

// An amount as the arithmetic takes it: 0 when the invoice leaves it out or it is no number.
Dezimal wert(const Zahlfeld& z);
// Whether the invoice gives the amount as a number.
bool da(const Zahlfeld& z);
// r(x): rounded to the cent, half up towards +infinity.
Dezimal cent(const Dezimal& x);
// An amount as a sentence names it: two decimals, the decimal comma ("1234,50").
std::string euro(const Dezimal& x);
// A rate or quantity as a sentence names it: its own decimals, the decimal comma ("19", "0,5").
std::string zahl(const Dezimal& x);

// Whether a term is missing: absent, empty or blank.
bool fehlt(const Feld& f);
// Whether the CustomizationID, the rules the invoice declares it follows, contains teil,
// whatever the case.
bool richtlinie(const Beleg& b, std::string_view teil);
// The VAT total in the document's currency, with the VAT groups it breaks down into; nothing
// when the invoice has none.
const Steuersumme* steuersumme(const Beleg& b);

// Checks one rule: pruefung gives the finding's text, or nothing when the rule holds. Figures
// beyond what an exact calculation holds are reported as such instead of aborting the check.
template <class Pruefung>
void regel(Befunde& befunde, const std::string& id, Pruefung&& pruefung) {
    std::optional<std::string> text;
    try {
        text = pruefung();
    } catch (const Exception&) {
        text = "Die Betr\xC3\xA4ge sind zu gro\xC3\x9F, um sie nachzurechnen.";
    }
    if (text) {
        befunde.push_back({id, std::move(*text)});
    }
}

}  // namespace tolvek::pruefung
