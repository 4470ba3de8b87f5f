// Any bytes as a hybrid PDF: the copy of its pages that their text is read from is made, the
// embedded e-invoice is looked for with the limit the way in uses, and a CII or ZUGFeRD 1.0
// invoice found is converted. The copy is a PDF or nothing; the other steps may refuse with
// the program's own error; any other way out is a finding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cii/ciizuubl.h"
#include "cii/zugferd1zuubl.h"
#include "fuzzhilfen.h"
#include "pdf/eingebettet.h"
#include "pdf/ohnefarbprofile.h"
#include "pdf/wurzel.h"
#include "text/fehler.h"

namespace {

constexpr std::size_t kGrenze = 64 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using tolvek::fuzz::verlange;
    const std::string_view pdf(reinterpret_cast<const char*>(daten), groesse);
    if (const std::optional<std::string> kopie = tolvek::ohnefarbprofile(pdf)) {
        verlange(kopie->rfind("%PDF-", 0) == 0, "the pages' copy is no PDF");
    }
    tolvek::EingebetteteRechnung r;
    try {
        r = tolvek::eingebetteterechnung(pdf, kGrenze);
    } catch (const tolvek::Exception&) {
        return 0;
    }
    verlange(r.inhalt.size() <= kGrenze, "an embedded file came out beyond the limit");
    const std::string_view wurzel = tolvek::wurzelname(r.inhalt);
    std::string ubl;
    try {
        if (wurzel == "CrossIndustryInvoice") {
            ubl = tolvek::cii::ciizuubl(r.inhalt);
        } else if (wurzel == "CrossIndustryDocument") {
            ubl = tolvek::cii::zugferd1zuubl(r.inhalt);
        } else {
            return 0;
        }
    } catch (const tolvek::Exception&) {
        return 0;
    }
    verlange(
        ubl.find("<Invoice") != std::string::npos || ubl.find("<CreditNote") != std::string::npos,
        "a conversion gave neither an Invoice nor a CreditNote");
    return 0;
}
