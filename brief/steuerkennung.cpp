// The supplier's VAT identifier and tax number, read as the letter reads everything else: by
// the block search and the value lookup on the UBL text.
#include "brief/steuerkennung.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tolvek {

namespace {

// One of the supplier's tax schemes.
struct Steuerschema {
    Text kennung;  // CompanyID
    Text art;      // TaxScheme/ID
};

// The supplier's tax scheme number n, counted from 1; empty texts beyond the last.
Steuerschema steuerschema(Renderzustand& z, const Text& lieferant, int32_t n) {
    z.felder.wertnr = n;
    const Text schema = z.wert(lieferant, "cac:PartyTaxScheme");
    z.felder.wertnr = 1;
    return {z.wert(schema, "cbc:CompanyID"), z.wert(z.wert(schema, "cac:TaxScheme"), "cbc:ID")};
}

}  // namespace

void steuerkennungen(Renderzustand& z, const Text& lieferant) {
    std::vector<Steuerschema> schemata;
    const Text schluss = "</cac:PartyTaxScheme>";
    for (std::size_t i = lieferant.find(schluss); i != Text::npos;
         i = lieferant.find(schluss, i + schluss.size())) {
        schemata.push_back(steuerschema(z, lieferant, static_cast<int32_t>(schemata.size()) + 1));
    }
    const auto mwst = std::find_if(schemata.begin(), schemata.end(),
                                   [](const Steuerschema& s) { return s.art == "VAT"; });
    const auto andere = std::find_if(schemata.begin(), schemata.end(),
                                     [](const Steuerschema& s) { return s.art != "VAT"; });
    if (std::all_of(schemata.begin(), schemata.end(),
                    [](const Steuerschema& s) { return s.art.empty(); })) {
        z.absustid = steuerschema(z, lieferant, 1).kennung;
        z.abssteuernr = steuerschema(z, lieferant, 2).kennung;
    } else {
        z.absustid = mwst != schemata.end() ? mwst->kennung : Text();
        z.abssteuernr = andere != schemata.end() ? andere->kennung : Text();
    }
}

}  // namespace tolvek
