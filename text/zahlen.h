#pragma once
// Number texts: parsing with the decimal separator, fixed output with two decimals.

#include "text/text.h"

namespace tolvek {

// The decimal symbol of every amount text: the document is German, so it is "," whatever the
// machine's regional setting, and an invoice reads and prints the same under any locale.
constexpr char decimalseparator() {
    return ',';
}

// Spaces, optional sign, digits, optional separator and digits, optional exponent, spaces;
// anything else raises EConvertError. A NUL byte ends the text.
double parsenumber(const Text& s);

// Raises the conversion error of the number text s: "'s' ist kein gültiger Gleitkommawert".
[[noreturn]] void keinezahl(const Text& s);

// summe + summand, or the conversion error of betrag, the text summand came from, when the sum
// is no longer finite: an overflowing sum must not print as a number.
double addiere(double summe, double summand, const Text& betrag);

// Fixed notation with two decimals and the decimal separator, halves away from zero, at most
// 10 significant digits, never "-0,00".
Text formatamount(double x);

// An amount as the document writes it, with every "." as the decimal separator: the texts the
// layout prints as they stand.
Text dezimalkomma(const Text& betrag);

}  // namespace tolvek
