/*
 * Hands out PDF paths that are not yet taken, numbering a taken one as "Beleg (2).pdf", "Beleg
 * (3).pdf" and so on, and takes paths back on release; one mutex guards the set of taken keys.
 */
#include "layout/belegvergabe.h"

#include <filesystem>
#include <system_error>

#include "layout/belegname.h"
#include "text/text.h"

namespace tolvek {

Text nummeriert(const Text& pdfpfad, int n) {
    const bool mitendung = hatpdfendung(pdfpfad);
    const Text stamm = mitendung ? pdfpfad.substr(0, pdfpfad.size() - kPdfendung.size()) : pdfpfad;
    return stamm + " (" + formatinteger(n) + ")" + (mitendung ? kPdfendung : Text());
}

Text Belegvergabe::schluessel(const Text& pfad) {
    std::error_code fehler;
    // Two spellings of one file share a key; a path that cannot be resolved is its own key.
    const std::filesystem::path p = std::filesystem::weakly_canonical(pfad, fehler);
    return fehler ? pfad : p.native();
}

Text Belegvergabe::vergib(const Text& pdfpfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    Text pfad = pdfpfad;
    for (int n = 2; vergeben_.count(schluessel(pfad)) > 0; ++n) {
        pfad = nummeriert(pdfpfad, n);
    }
    vergeben_.insert(schluessel(pfad));
    return pfad;
}

void Belegvergabe::freigeben(const Text& pfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    vergeben_.erase(schluessel(pfad));
}

}  // namespace tolvek
