#pragma once
// The groups of the supplementary sheet, in the order it shows them; each places only the
// terms the Beleg has, under its heading, and nothing at all when it has none of them.

#include <vector>

#include "beiblatt/beiblattsatz.h"
#include "beleg/beleg.h"

namespace tolvek {

void zahlungsangaben(Blatt& blatt, const Beleg& b);     // payment, accounts, terms
void belegangaben(Blatt& blatt, const Beleg& b);        // document and references
void bemerkungen(Blatt& blatt, const Beleg& b);         // the notes
void parteiangaben(Blatt& blatt, const Beleg& b);       // seller, buyer, payee, ...
void lieferangaben(Blatt& blatt, const Beleg& b);       // delivery
void abrechnungsangaben(Blatt& blatt, const Beleg& b);  // allowances, charges, VAT, sums
void positionsangaben(Blatt& blatt, const Beleg& b);    // each line's further details
// the attachments; imdokument: see beiblatt
void anhangsangaben(Blatt& blatt, const Beleg& b, const std::vector<Text>& imdokument);
void hinweisangaben(Blatt& blatt, const Befunde& befunde);  // the findings

// One allowance or charge as a row's text: amount, reason, base, percentage, VAT.
Text zuschlagstext(const Zuschlag& s);

// The document's currency code, for amounts the Beleg gives without one.
inline Text belegwaehrung(const Beleg& b) {
    return b.waehrung.value_or("");
}

}  // namespace tolvek
