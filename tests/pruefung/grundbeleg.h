#pragma once
// Invoices built in code for the checks: one consistent invoice every case breaks in one place.

#include <string>

#include "beleg/beleg.h"

namespace tolvek::test {

// An amount, quantity or rate as the reader gives it: the text and its value.
Zahl zahl(const std::string& text, const std::string& einheit = "EUR");

// An XRechnung of three lines at 19 % and 7 % that adds up in every rule:
//   line 1: 2 x 50.00 = 100.00 (S 19)
//   line 2: 1 x 100.00 less a line allowance of 10.00 = 90.00 (S 19)
//   line 3: 400 x 12.50 per 100 = 50.00 (S 7)
//   a document allowance of 10.00 (S 19) and a charge of 5.00 (S 7)
//   VAT groups: 180.00 at 19 % = 34.20, 55.00 at 7 % = 3.85
//   totals: lines 240.00, allowances 10.00, charges 5.00, net 235.00, VAT 38.05,
//   gross 273.05, prepaid 23.05, due 250.00
// paid by SEPA credit transfer to a valid IBAN, with discount terms and a Leitweg-ID.
Beleg grundbeleg();

// Sets the document totals from the lines, allowances, charges and VAT groups, so a case that
// changes one of those breaks only the rule about it.
void nachrechnen(Beleg& b);

}  // namespace tolvek::test
