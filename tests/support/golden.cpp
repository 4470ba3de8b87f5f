/*
 * Compares a test's actual text with an expected file and turns any difference into a short report
 * by lines. stimmtmitgolden turns a path below the fixtures into a file path through fixture() and
 * hands on to stimmtmitdatei. stimmtmitdatei either rewrites the file, when TOLVEK_GOLDEN_NEU is
 * exactly "1", or reads it in binary and asks zeilendifferenz for the report. zeilendifferenz
 * splits both texts with zeilen, finds the first unequal line, and prints context around it, each
 * line passed through sichtbar.
 */
#include "tests/support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "tests/support/dateien.h"

namespace tolvek::test {

namespace {

namespace fs = std::filesystem;

// How many equal lines the difference shows before and after the first differing one.
constexpr std::size_t kKontext = 3;

// The lines of a text; a last line without its LF is a line too, and "(kein Zeilenende)"
// marks it, so a missing final LF is a visible difference.
std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> alle;
    std::size_t anfang = 0;
    // An empty text gives no lines, and a text ending in LF gives no empty last line, so "a\n"
    // gives ["a"] while "a" gives ["a(kein Zeilenende)"].
    while (anfang < text.size()) {
        const std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) {
            // The marker becomes part of the line itself, so the line comparison in
            // zeilendifferenz sees the two lines as unequal.
            alle.push_back(text.substr(anfang) + "(kein Zeilenende)");
            break;
        }
        alle.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return alle;
}

// A line as the report shows it: printable ASCII as it is, every other byte as \xHH, so
// Windows-1252 bytes and trailing blanks stay visible in a UTF-8 terminal.
std::string sichtbar(const std::string& zeile) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string aus;
    for (const char c : zeile) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x20 to 0x7E pass; tab, CR, DEL and every byte from 0x80 are escaped, e.g. 0xE4
        // gives "\xE4" from its high nibble E and low nibble 4, and a CR shows as "\x0D".
        if (b >= 0x20 && b < 0x7F) {
            aus += c;
        } else {
            aus += "\\x";
            aus += kHex[b >> 4];
            aus += kHex[b & 0x0F];
        }
    }
    // Only a blank as the very last character is marked, so "8 " prints as "8 <".
    if (!aus.empty() && aus.back() == ' ') {
        aus += "<";  // the line ends in a blank
    }
    return aus;
}

}  // namespace

std::string zeilendifferenz(const std::string& erwartet, const std::string& ist) {
    // Equal bytes give the empty report at once, which callers take as a match.
    if (erwartet == ist) {
        return {};
    }
    const std::vector<std::string> soll = zeilen(erwartet);
    const std::vector<std::string> hat = zeilen(ist);
    std::size_t erste = 0;
    while (erste < soll.size() && erste < hat.size() && soll[erste] == hat[erste]) {
        ++erste;
    }
    std::string bericht = "first difference in line " + std::to_string(erste + 1) + " (expected " +
                          std::to_string(soll.size()) + " lines, actual " +
                          std::to_string(hat.size()) + ")\n";
    const std::size_t von = erste > kKontext ? erste - kKontext : 0;
    for (std::size_t i = von; i < erste; ++i) {
        bericht += "  " + std::to_string(i + 1) + "   " + sichtbar(soll[i]) + "\n";
    }
    const std::size_t bis = erste + kKontext + 1;
    for (std::size_t i = erste; i < bis && i < soll.size(); ++i) {
        bericht += "  " + std::to_string(i + 1) + " - " + sichtbar(soll[i]) + "\n";
    }
    // The expected text ran out before erste, so the actual one has extra lines.
    if (erste >= soll.size()) {
        bericht += "  (expected ends here)\n";
    }
    for (std::size_t i = erste; i < bis && i < hat.size(); ++i) {
        bericht += "  " + std::to_string(i + 1) + " + " + sichtbar(hat[i]) + "\n";
    }
    if (erste >= hat.size()) {
        bericht += "  (actual ends here)\n";
    }
    return bericht;
}

::testing::AssertionResult stimmtmitgolden(const std::string& pfad, const std::string& ist) {
    return stimmtmitdatei(fixture(pfad), ist);
}

::testing::AssertionResult stimmtmitdatei(const std::string& datei, const std::string& ist) {
    const char* neu = std::getenv("TOLVEK_GOLDEN_NEU");
    // Only the exact value "1" rewrites; any other value compares as usual.
    if (neu != nullptr && std::string_view(neu) == "1") {
        // Creates missing parent folders, so a golden file in a new fixture folder can be written.
        fs::create_directories(fs::path(datei).parent_path());
        std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
        aus.write(ist.data(), static_cast<std::streamsize>(ist.size()));
        if (!aus) {
            return ::testing::AssertionFailure() << "cannot write golden file " << datei;
        }
        // Even a successful write fails the check, so a regenerating run never passes.
        return ::testing::AssertionFailure()
               << "rewrote golden file " << datei
               << "; review it with git diff and run again without TOLVEK_GOLDEN_NEU";
    }
    std::ifstream ein(datei, std::ios::binary);
    // A missing file fails without being written.
    if (!ein) {
        return ::testing::AssertionFailure()
               << "golden file " << datei << " is missing; TOLVEK_GOLDEN_NEU=1 writes it";
    }
    // Read in binary, so a CR before an LF stays a byte of the expected text.
    const std::string erwartet{std::istreambuf_iterator<char>(ein),
                               std::istreambuf_iterator<char>()};
    const std::string differenz = zeilendifferenz(erwartet, ist);
    if (differenz.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "differs from golden file " << datei << ":\n"
                                         << differenz << "  (TOLVEK_GOLDEN_NEU=1 rewrites it)";
}

}  // namespace tolvek::test
