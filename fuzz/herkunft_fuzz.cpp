// Any bytes as the last bytes of a file: the mark's reader answers from them alone, and a name
// it reads is one whose ending, as the PDF library writes it, is exactly those bytes' end.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzzhilfen.h"
#include "output/herkunft.h"
#include "platform/dynapdf/dokumentinfo.h"
#include "platform/dynapdf/dynapdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using tolvek::fuzz::verlange;
    const std::string_view ende(reinterpret_cast<const char*>(daten),
                                std::min(groesse, tolvek::kHerkunftsende));
    // As the end of a file whose first bytes lie 1 MiB before them.
    const std::optional<std::string> name = tolvek::herkunftsvermerk(ende, std::uint64_t{1} << 20);
    if (!name) {
        return 0;
    }
    verlange(!name->empty() && name->size() <= DYNAPDF_SOURCEMARK_MAX,
             "a name of a length the library never marks");
    const std::size_t zeile = ende.rfind("\nstartxref\n");
    verlange(zeile != std::string_view::npos, "a name without a startxref line");
    std::uint64_t xref = 0;
    const std::string_view zahl = ende.substr(zeile + 11);
    std::from_chars(zahl.data(), zahl.data() + zahl.size(), xref);
    verlange(ende.ends_with(dynapdf::dateischluss(xref, *name)),
             "a name read from an ending the library does not write for it");
    return 0;
}
