#include "lauf/belegvergabe.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "lauf/belegname.h"
#include "text/text.h"

namespace tolvek {

Text nummeriert(const Text& pdfpfad, int n) {
    const bool mitendung = hatpdfendung(pdfpfad);
    const Text stamm = mitendung ? pdfpfad.substr(0, pdfpfad.size() - kPdfendung.size()) : pdfpfad;
    return stamm + " (" + formatinteger(n) + ")" + (mitendung ? kPdfendung : Text());
}

Text Belegvergabe::schluessel(const Text& pfad) {
    std::error_code fehler;
    const std::filesystem::path p = std::filesystem::weakly_canonical(pfad, fehler);
    return fehler ? pfad : p.native();
}

Text Belegvergabe::vergib(const Text& pdfpfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    // Numbers below the hint are known to be taken until a path is handed back, so asking again
    // and again for one path costs one step each time.
    int& ab = ersterfreier_[schluessel(pdfpfad)];
    int n = std::max(ab, 1);
    Text pfad = n == 1 ? pdfpfad : nummeriert(pdfpfad, n);
    while (vergeben_.count(schluessel(pfad)) > 0) {
        pfad = nummeriert(pdfpfad, ++n);
    }
    ab = n + 1;
    vergeben_.insert(schluessel(pfad));
    return pfad;
}

void Belegvergabe::freigeben(const Text& pfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    vergeben_.erase(schluessel(pfad));
    ersterfreier_.clear();
}

}  // namespace tolvek
