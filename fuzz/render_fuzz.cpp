// The whole render run over any bytes into the recording output. A run either completes with
// one written path or ends with the program's own error, and then discards what it opened;
// anything else (another exception, a crash, a sanitizer report) is a finding.

#include <cstdint>
#include <string>

#include "fuzzhilfen.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "text/fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using tolvek::fuzz::verlange;
    const std::string& pfad = tolvek::fuzz::alsdatei(daten, groesse);
    // The long-text option follows the input, so both layouts of the items are fuzzed.
    const bool langtext = groesse % 2 == 1;
    tolvek::Hauptfelder felder;
    tolvek::Aufzeichnung aufzeichnung;
    try {
        const tolvek::Text geschrieben = tolvek::rendere(felder, pfad, langtext, aufzeichnung).pdf;
        verlange(!geschrieben.empty(), "a completed run wrote no path");
        verlange(aufzeichnung.abschluesse() == 1, "a completed run did not complete once");
        verlange(aufzeichnung.verwerfungen() == 0, "a completed run discarded its output");
    } catch (const tolvek::Exception&) {
        verlange(aufzeichnung.verwerfungen() >= 1, "a failed run left its output open");
    }
    return 0;
}
