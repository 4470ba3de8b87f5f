// Any bytes as a UBL document, and whatever Beleg the reader gives checked: the check never
// fails on figures, however large, small or absurd, and every finding is a sentence with its
// rule, the same each time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "beleg/lesebeleg.h"
#include "fuzzhilfen.h"
#include "pruefung/pruefe.h"
#include "text/fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using tolvek::fuzz::verlange;
    tolvek::Beleg b;
    try {
        b = tolvek::lesebeleg(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    } catch (const tolvek::Exception&) {
        return 0;
    }
    tolvek::Befunde befunde;
    try {
        befunde = tolvek::pruefe(b);
    } catch (...) {
        verlange(false, "the check raised an error");
    }
    for (const tolvek::Befund& f : befunde) {
        verlange(!f.regel.empty(), "a finding without its rule");
        verlange(!f.text.empty() && f.text.back() == '.', "a finding that is no sentence");
    }
    verlange(tolvek::pruefe(b) == befunde, "the same Beleg checked twice gives other findings");
    return 0;
}
