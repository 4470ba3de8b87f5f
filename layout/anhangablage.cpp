/*
 * Writes an attachment's bytes as stamm + " Anhang " + its name, and never over an existing file.
 * Each taken name moves on to the next number, placed before the name's extension, until a free
 * name is found.
 */
#include "layout/anhangablage.h"

#include <cerrno>

#include "text/fehler.h"
#include "text/neuedatei.h"

namespace tolvek {

namespace {

// So many copies of one name in one folder mean something else is wrong.
constexpr int kHoechstzahl = 10000;

}  // namespace

Text nummerierteranhang(const Text& name, int n) {
    const std::size_t punkt = name.rfind('.');
    const Text zahl = " (" + formatinteger(n) + ")";
    // The number goes before the last dot, so "liste.pdf" becomes "liste (2).pdf". A name with no
    // dot, or with its only dot in front such as ".profil", gets the number at the end: ".profil
    // (2)".
    if (punkt == Text::npos || punkt == 0) {
        return name + zahl;
    }
    return name.substr(0, punkt) + zahl + name.substr(punkt);
}

Text schreibeanhang(const Text& stamm, const Text& name, std::string_view daten) {
    // The name is refused before any file is made: with a slash it would not be a single entry in
    // the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != Text::npos ||
        name.find('\0') != Text::npos) {
        throw Exception("Kein sicherer Name f\xC3\xBCr einen Anhang: " + name);
    }
    for (int n = 1; n < kHoechstzahl; ++n) {
        const Text ziel = stamm + " Anhang " + (n == 1 ? name : nummerierteranhang(name, n));
        Neuedatei neu(ziel);
        if (!neu.offen() || !neu.schreibe(daten)) {
            throw EInOutError::fromerrno(errno);
        }
        if (neu.fertigneu(ziel)) {
            return ziel;
        }
        // Only a failure with EEXIST tries the next number. Any other error from fertigneu ends
        // the call.
        if (errno != EEXIST) {
            throw EInOutError::fromerrno(errno);
        }
    }
    // Reached after 9999 names, n = 1 to 9999, were all taken.
    throw EInOutError::fromerrno(EEXIST);
}

}  // namespace tolvek
