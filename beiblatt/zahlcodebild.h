#pragma once
// The GiroCode on the supplementary sheet: the QR code, its caption, and the transfer it holds
// in words, so the clerk sees what the banking app will fill in.

#include "beiblatt/beiblatt.h"
#include "beleg/beleg.h"

namespace tolvek {

// What draws the code for this invoice into the sheet's box, or nothing when the invoice asks
// for no transfer a code may describe (see zahlcode/girocode.h).
Zahlcode zahlcodebild(const Beleg& beleg);

}  // namespace tolvek
