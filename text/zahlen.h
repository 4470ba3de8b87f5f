#pragma once
// Number texts: parsing with the decimal separator, fixed output with two decimals.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace tolvek {

// The decimal symbol of every amount text: the document is German, so it is "," whatever the
// machine's regional setting, and an invoice reads and prints the same under any locale.
constexpr char decimalseparator() {
    return ',';
}

// The parts of a number text, as views into it.
struct Zahlteile {
    bool negativ = false;
    std::string_view ganz;   // the digits in front of the separator
    std::string_view bruch;  // the digits behind it
    bool mitseparator = false;
    std::string_view exponent;  // the digits of the exponent
    bool exponentnegativ = false;
};

// What a number text may hold besides sign, digits and separator.
struct Zahlform {
    char separator;
    bool xmlleerraum;  // tabs and line ends around it too, as XML collapses them, not blanks alone
    bool exponent;     // an "E" or "e", an optional sign and digits behind the number
};

// The one scan of a number text: white space, an optional "+" or "-", digits, optionally the
// separator and digits, optionally the exponent, white space; nothing when the text holds
// anything else. Whether a text without digits is a number is the caller's to decide.
std::optional<Zahlteile> zahlteile(std::string_view t, Zahlform form);

// Spaces, optional sign, digits, optional separator and digits, optional exponent, spaces;
// anything else raises EConvertError. A NUL byte ends the text.
double parsenumber(const Text& s);

// Raises the conversion error of the number text s: "'s' ist kein gültiger Gleitkommawert".
[[noreturn]] void keinezahl(const Text& s);

// summe + summand, or the conversion error of betrag, the text summand came from, when the sum
// is no longer finite: an overflowing sum must not print as a number.
double addiere(double summe, double summand, const Text& betrag);

// The one layout of a figure the program writes: "-" when negativ, the digits of ziffern in
// front of its last stellen (a 0 when there are none), then, unless stellen is 0, the separator
// and those stellen digits (zeros in front of them when ziffern has fewer). No figure is
// written with its thousands grouped.
Text festkomma(bool negativ, std::string_view ziffern, std::size_t stellen, char separator);

// Fixed notation with two decimals and the decimal separator, halves away from zero, at most
// 10 significant digits, never "-0,00".
Text formatamount(double x);

// An amount as the document writes it, with every "." as the decimal separator: the texts the
// layout prints as they stand.
Text dezimalkomma(const Text& betrag);

}  // namespace tolvek
