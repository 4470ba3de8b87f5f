#pragma once
// The GiroCode: the European Payments Council's QR code for a SEPA credit transfer (EPC069-12,
// version 002), which banking apps scan to fill in a transfer. It is offered only where the
// transfer it describes is exactly the one the invoice asks for.

#include <optional>
#include <string>

#include "beleg/beleg.h"

namespace tolvek {

struct Girocode {
    std::string nutzlast;    // the code's content, lines joined by LF, UTF-8
    std::string empfaenger;  // the payee's name as the code carries it
    std::string iban;        // without blanks
    std::string betrag;      // "1234,50 EUR"
    std::string verwendung;  // the creditor reference or the remittance text
};

// The code for an invoice (neither a credit note nor type 381) in EUR whose payable amount is
// more than 0 and at most 999999999,99, paid by credit transfer (means 30 or 58) to an account
// whose IBAN holds; the first such means counts. Nothing otherwise.
std::optional<Girocode> girocode(const Beleg& b);

}  // namespace tolvek
