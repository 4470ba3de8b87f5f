#pragma once
// The ISO 7064 MOD 97-10 checks of payment identifiers: the IBAN (ISO 13616) and the creditor
// reference (ISO 11649, "RF" and two check digits). The check and the payment code share them.

#include <string>
#include <string_view>

namespace tolvek {

enum class Iban { gueltig, form, pruefziffern };

// The electronic form of an IBAN: blanks removed, letters in capitals.
std::string ibanohneleer(std::string_view iban);

// Two letters of the country, two check digits, up to 30 letters and digits, whose check digits
// hold. The printed form groups by four, so blanks are passed over.
Iban ibanpruefung(std::string_view iban);

// Whether the text, blanks passed over, is a creditor reference: "RF", two check digits and up
// to 21 letters and digits, whose check digits hold.
bool rfreferenz(std::string_view text);

}  // namespace tolvek
