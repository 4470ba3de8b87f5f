/*
 * Builds the tax-rate breakdown. ausgewiesen goes through each cac:TaxSubtotal block of the
 * document and reads its rate, taxable amount and tax as numbers. It then merges subtotals that
 * have the same rate by adding their amounts. berechnet gives instead the three groups (19, 7 and
 * 0 %) already held in the run state. weiteresaetze counts the groups whose rate is none of those
 * three. ausgewiesen leaves z.felder.blocknr changed.
 */
#include "brief/aufschluesselung.h"

#include <algorithm>

#include "text/fehler.h"
#include "text/zahlen.h"

namespace tolvek {

namespace {

// One cac:TaxSubtotal as numbers, with the texts they were read from.
struct Teilsumme {
    Satzgruppe werte;
    Text netto, mwst;
};

// Rates match by exact double equality. A new rate is appended, so groups keep the order in which
// they first appear.
void hinzu(std::vector<Satzgruppe>& gruppen, const Teilsumme& teil) {
    const auto gruppe = std::find_if(gruppen.begin(), gruppen.end(), [&](const Satzgruppe& g) {
        return g.satz == teil.werte.satz;
    });
    if (gruppe == gruppen.end()) {
        gruppen.push_back(teil.werte);
    } else {
        gruppe->netto = addiere(gruppe->netto, teil.werte.netto, teil.netto);
        gruppe->mwst = addiere(gruppe->mwst, teil.werte.mwst, teil.mwst);
    }
}

Teilsumme teilsumme(const Renderzustand& z, const Text& block) {
    Teilsumme teil;
    const Text satz = z.wert(block, "cbc:Percent");
    // A missing cbc:Percent counts as rate 0, so that subtotal joins the 0 % group.
    teil.werte.satz = satz.empty() ? 0.0 : parsenumber(dezimalkomma(satz));
    teil.netto =
        dezimalkomma(z.wert(block, z.betragsname("cbc:TaxableAmount"), "cbc:TaxableAmount"));
    teil.werte.netto = parsenumber(teil.netto);
    teil.mwst = dezimalkomma(z.wert(block, z.betragsname("cbc:TaxAmount"), "cbc:TaxAmount"));
    teil.werte.mwst = parsenumber(teil.mwst);
    return teil;
}

}  // namespace

std::optional<std::vector<Satzgruppe>> ausgewiesen(Renderzustand& z) {
    std::vector<Satzgruppe> gruppen;
    // Block numbers count up from 1 until z.block finds no further cac:TaxSubtotal.
    for (z.felder.blocknr = 1;; ++z.felder.blocknr) {
        const Text block = z.block("cac:TaxSubtotal");
        if (block.empty()) {
            break;
        }
        Teilsumme teil;
        try {
            teil = teilsumme(z, block);
        } catch (const EConvertError&) {
            return std::nullopt;
        }
        // A stated breakdown that does not convert gives way to the computed one; sums that
        // overflow end the run like any other amount that is no number.
        hinzu(gruppen, teil);
    }
    if (gruppen.empty()) {
        // A document with no TaxSubtotal also yields nullopt, not an empty list.
        return std::nullopt;
    }
    return gruppen;
}

std::vector<Satzgruppe> berechnet(const Renderzustand& z) {
    return {{z.satz19, z.netto19, z.mwst19}, {z.satz7, z.netto7, z.mwst7}, {0.0, z.netto0, 0.0}};
}

int weiteresaetze(const std::vector<Satzgruppe>& gruppen) {
    return static_cast<int>(std::count_if(gruppen.begin(), gruppen.end(), [](const Satzgruppe& g) {
        // The comparison is exact. For example, a group at 5.5 counts, while one at 7 does not.
        return g.satz != 19.0 && g.satz != 7.0 && g.satz != 0.0;
    }));
}

}  // namespace tolvek
