#pragma once
// The VAT breakdown of the totals block: net amount and VAT per rate.

#include <optional>
#include <vector>

#include "brief/renderzustand.h"

namespace tolvek {

struct Satzgruppe {
    double satz = 0.0;  // the rate in percent
    double netto = 0.0;
    double mwst = 0.0;
};

// The breakdown the invoice states in its cac:TaxSubtotal blocks, summed per rate (a subtotal
// without a rate is not subject to VAT: rate 0), in no particular order. Empty when the file
// states none or when any of its amounts or rates is no number: then the breakdown computed
// from the lines stands. Leaves blocknr behind the last subtotal.
std::optional<std::vector<Satzgruppe>> ausgewiesen(Renderzustand& z);

// The breakdown computed from the lines: 19 %, 7 % and 0 %.
std::vector<Satzgruppe> berechnet(const Renderzustand& z);

// How many groups are neither 19 %, 7 % nor 0 %: each needs two more rows.
int weiteresaetze(const std::vector<Satzgruppe>& gruppen);

}  // namespace tolvek
