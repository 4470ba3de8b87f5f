#pragma once
// The checks of an e-invoice before anyone pays or books it: does it add up, does it name what
// every invoice must name, can it be paid as it says.

#include "beleg/befund.h"
#include "beleg/beleg.h"

namespace tolvek {

// Every rule below that the Beleg breaks, one finding each, in the order the rules are listed:
// the totals, the VAT groups, the mandatory terms, the lines, the payment, the rules of an
// XRechnung, the profile. A rule whose figures the invoice does not give is not checked; the
// mandatory terms always are.
Befunde pruefe(const Beleg& beleg);

}  // namespace tolvek
