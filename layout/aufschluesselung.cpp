/*
 * Builds the VAT breakdown in two ways. One reads the document's TaxSubtotal blocks and merges
 * them by rate. The other takes the three fixed groups from the sums kept in the render state.
 * weiteresaetze counts groups whose rate is none of 19, 7 or 0.
 */
#include "layout/aufschluesselung.h"

#include <algorithm>

#include "text/fehler.h"
#include "text/zahlen.h"

namespace tolvek {

namespace {

void hinzu(std::vector<Satzgruppe>& gruppen, const Satzgruppe& teil) {
    // Rates match only by exact equality. Two subtotals at 19 add their net and tax into the first
    // 19 group. Groups keep the order in which their rates first appear.
    const auto gruppe = std::find_if(gruppen.begin(), gruppen.end(),
                                     [&](const Satzgruppe& g) { return g.satz == teil.satz; });
    if (gruppe == gruppen.end()) {
        gruppen.push_back(teil);
    } else {
        gruppe->netto += teil.netto;
        gruppe->mwst += teil.mwst;
    }
}

Satzgruppe teilsumme(const Renderzustand& z, const Text& block) {
    Satzgruppe teil;
    const Text satz = z.wert(block, "cbc:Percent");
    // A block without a Percent counts as rate 0 and merges with any other zero-rate block.
    teil.satz = satz.empty() ? 0.0 : parsenumber(dezimalkomma(satz));
    teil.netto = parsenumber(
        dezimalkomma(z.wert(block, z.betragsname("cbc:TaxableAmount"), "cbc:TaxableAmount")));
    teil.mwst =
        parsenumber(dezimalkomma(z.wert(block, z.betragsname("cbc:TaxAmount"), "cbc:TaxAmount")));
    return teil;
}

}  // namespace

std::optional<std::vector<Satzgruppe>> ausgewiesen(Renderzustand& z) {
    std::vector<Satzgruppe> gruppen;
    // blocknr lives in the shared felder and selects which block z.block returns. The loop leaves
    // it at the number of the first missing block.
    for (z.felder.blocknr = 1;; ++z.felder.blocknr) {
        const Text block = z.block("cac:TaxSubtotal");
        if (block.empty()) {
            break;
        }
        try {
            hinzu(gruppen, teilsumme(z, block));
        } catch (const EConvertError&) {
            return std::nullopt;
        }
    }
    // A document with no TaxSubtotal at all also gives nullopt, the same as a failed parse.
    if (gruppen.empty()) {
        return std::nullopt;
    }
    return gruppen;
}

std::vector<Satzgruppe> berechnet(const Renderzustand& z) {
    // Always three groups in this order; the zero-rate group carries no tax.
    return {{z.satz19, z.netto19, z.mwst19}, {z.satz7, z.netto7, z.mwst7}, {0.0, z.netto0, 0.0}};
}

int weiteresaetze(const std::vector<Satzgruppe>& gruppen) {
    return static_cast<int>(std::count_if(gruppen.begin(), gruppen.end(), [](const Satzgruppe& g) {
        // Exact floating-point comparisons: a rate read as 19.0 is covered by a fixed row, 19.5 is
        // not.
        return g.satz != 19.0 && g.satz != 7.0 && g.satz != 0.0;
    }));
}

}  // namespace tolvek
