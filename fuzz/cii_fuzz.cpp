// Any bytes as a UN/CEFACT CII document. The conversion either gives a UBL Invoice or CreditNote,
// which the render run then takes like any UBL file (completing, or ending with the program's
// own error), or it ends with the program's own error; anything else is a finding.

#include <cstdint>
#include <string>
#include <string_view>

#include "cii/ciizuubl.h"
#include "fuzzhilfen.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "text/fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using tolvek::fuzz::verlange;
    std::string ubl;
    try {
        ubl =
            tolvek::cii::ciizuubl(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    } catch (const tolvek::Exception&) {
        return 0;
    }
    verlange(
        ubl.find("<Invoice") != std::string::npos || ubl.find("<CreditNote") != std::string::npos,
        "a conversion gave neither an Invoice nor a CreditNote");
    const std::string& pfad =
        tolvek::fuzz::alsdatei(reinterpret_cast<const uint8_t*>(ubl.data()), ubl.size());
    tolvek::Hauptfelder felder;
    tolvek::Aufzeichnung aufzeichnung;
    try {
        const tolvek::Text geschrieben = tolvek::rendere(felder, pfad, false, aufzeichnung).pdf;
        verlange(!geschrieben.empty(), "a completed run wrote no path");
    } catch (const tolvek::Exception&) {
        verlange(aufzeichnung.verwerfungen() >= 1, "a failed run left its output open");
    }
    return 0;
}
