/*
 * Test helpers that locate fixtures, read and write whole files byte for byte, list the files of a
 * folder and split tab-separated manifests into fields. lies is the reading step beneath
 * liesfallsda and manifestzeilen, and dateienmit does the listing for xmldateien.
 */
#include "tests/support/dateien.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tolvek::test {

namespace fs = std::filesystem;

// Joins the TOLVEK_FIXTURES macro with a slash and the given relative path; nothing checks that
// the result exists.
std::string fixture(const std::string& pfad) {
    return std::string(TOLVEK_FIXTURES) + "/" + pfad;
}

std::string lies(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) {
        throw std::runtime_error("cannot read " + pfad);
    }
    // The stream-buffer iterators copy every byte up to end of file; with std::ios::binary there
    // is no newline translation, and no whitespace is skipped.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string liesfallsda(const std::string& pfad) {
    std::error_code fehler;
    // The error_code overload turns a missing path or a failed lookup into false instead of an
    // exception, so those cases give the empty string too.
    return fs::is_regular_file(pfad, fehler) ? lies(pfad) : std::string();
}

std::string schreibe(const std::string& ordner, const std::string& name,
                     const std::string& inhalt) {
    const std::string pfad = ordner + "/" + name;
    // trunc replaces any earlier content of the file.
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    // A single check after the write covers both a failed open, which leaves the stream failed so
    // write does nothing, and a failed write.
    if (!aus) {
        throw std::runtime_error("cannot write " + pfad);
    }
    return pfad;
}

std::vector<std::vector<std::string>> manifestzeilen(const std::string& pfad) {
    std::vector<std::vector<std::string>> zeilen;
    std::istringstream manifest(lies(pfad));
    std::string zeile;
    // An empty manifest gives no rows at all; a manifest holding only the heading line also gives
    // none.
    std::getline(manifest, zeile);  // the column heads
    while (std::getline(manifest, zeile)) {
        std::vector<std::string>& spalten = zeilen.emplace_back();
        std::istringstream felder(zeile);
        // Splitting on tabs keeps an empty field between two tabs, but a trailing tab adds no
        // final empty field, and an empty line becomes a row with no fields.
        for (std::string s; std::getline(felder, s, '\t');) {
            spalten.push_back(s);
        }
    }
    return zeilen;
}

std::vector<std::string> xmldateien(const std::string& ordner) {
    return dateienmit(ordner, ".xml");
}

std::vector<std::string> dateienmit(const std::string& ordner, const std::string& endung) {
    std::vector<std::string> dateien;
    std::error_code fehler;
    // With the error_code overload a missing folder yields an empty range, so the result is an
    // empty list; extension() holds the dot and only the last suffix, so "a.b.xml" counts as
    // ".xml".
    for (const auto& eintrag : fs::directory_iterator(ordner, fehler)) {
        if (eintrag.path().extension() == endung) {
            dateien.push_back(eintrag.path().string());
        }
    }
    // Directory order is unspecified, so the full path strings are sorted to give the same list on
    // every run.
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

std::size_t offenedeskriptoren() {
    std::size_t n = 0;
    // Each entry of /proc/self/fd is one open descriptor; this is the throwing overload, so a
    // system without that folder raises an exception.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}

}  // namespace tolvek::test
