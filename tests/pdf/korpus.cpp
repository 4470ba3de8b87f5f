/*
 * Reads the corpus manifest into Hybrid entries, taking each row's first, fifth and sixth columns,
 * and builds paths under the compiled-in corpus folder.
 */
#include "tests/pdf/korpus.h"

#include "tests/support/dateien.h"

namespace tolvek::test {

std::vector<Hybrid> pdfkorpus() {
    std::vector<Hybrid> alle;
    for (const std::vector<std::string>& spalten : manifestzeilen(korpuspfad("MANIFEST.tsv"))) {
        // Rows with fewer than six columns are skipped, so short rows never index out of range.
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
