/*
 * Checks what already lies at a PDF path: stat rules out missing and non-regular entries, then the
 * origin read from the PDF must equal the e-invoice's name exactly.
 */
#include "layout/belegziel.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "eingang/pdfmodul.h"
#include "text/fehler.h"

namespace tolvek {

bool ersetzbar(const Text& pfad, const Text& erechnung) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true;
    }
    try {
        const std::optional<std::string> herkunft = pdfherkunft(pfad);
        return herkunft && *herkunft == erechnung;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace tolvek
