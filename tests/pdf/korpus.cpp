#include "tests/pdf/korpus.h"

#include <sstream>

#include "tests/support/dateien.h"

namespace tolvek::test {

std::vector<Hybrid> pdfkorpus() {
    std::vector<Hybrid> alle;
    std::istringstream manifest(lies(korpuspfad("MANIFEST.tsv")));
    std::string zeile;
    std::getline(manifest, zeile);  // the column heads
    while (std::getline(manifest, zeile)) {
        std::vector<std::string> spalten;
        std::istringstream felder(zeile);
        for (std::string s; std::getline(felder, s, '\t');) {
            spalten.push_back(s);
        }
        if (spalten.size() >= 6) {
            alle.push_back({spalten[0], spalten[4], spalten[5]});
        }
    }
    return alle;
}

std::string korpuspfad(const std::string& datei) {
    return std::string(TOLVEK_PDF_CORPUS) + "/" + datei;
}

}  // namespace tolvek::test
