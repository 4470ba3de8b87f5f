/*
 * Builds the PDF's file name from the invoice number and places it in the e-invoice's folder.
 */
#include "lauf/belegname.h"

#include <filesystem>

namespace tolvek {

bool hatpdfendung(const Text& pfad) {
    return pfad.size() >= kPdfendung.size() &&
           pfad.compare(pfad.size() - kPdfendung.size(), kPdfendung.size(), kPdfendung) == 0;
}

Text dateinamensicher(const Text& rechnungsnr) {
    Text sicher = rechnungsnr;
    for (char& c : sicher) {
        // Cast to unsigned so that UTF-8 bytes (0x80 and up) are kept rather than counted as below
        // 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || Text("/\\:*?\"<>|").find(c) != Text::npos) {
            c = '_';
        }
    }
    return sicher;
}

Text belegname(const Text& rechnungsnr) {
    return "Beleg-" + dateinamensicher(rechnungsnr) + kPdfendung;
}

Text belegpfad(const Text& pfad, const Text& name) {
    Text ordner = std::filesystem::path(pfad).parent_path().native();
    // A bare "x.xml" has an empty parent path, so the working directory stands in.
    if (ordner.empty()) {
        ordner = std::filesystem::current_path().native();
    }
    if (ordner.back() != '/') {
        ordner += '/';
    }
    return ordner + name;
}

}  // namespace tolvek
