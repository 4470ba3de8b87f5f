/*
 * Names and writes an attachment beside the PDF: schreibeanhang refuses any name that could leave
 * stamm's folder, then schreibefrei tries the plain name and the copies numbered by
 * nummerierteranhang.
 */
#include "lauf/anhangablage.h"

#include "lauf/freiedatei.h"
#include "text/fehler.h"

namespace tolvek {

Text nummerierteranhang(const Text& name, int n) {
    const std::size_t punkt = name.rfind('.');
    const Text zahl = " (" + formatinteger(n) + ")";
    // A dot only at the start, as in ".profile", is no extension: its copy is ".profile (2)".
    if (punkt == Text::npos || punkt == 0) {
        return name + zahl;
    }
    return name.substr(0, punkt) + zahl + name.substr(punkt);
}

Text schreibeanhang(const Text& stamm, const Text& name, std::string_view daten) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != Text::npos ||
        name.find('\0') != Text::npos) {
        throw Exception("Kein sicherer Name f\xC3\xBCr einen Anhang: " + name);
    }
    return schreibefrei(
        [&](int n) { return stamm + " Anhang " + (n == 1 ? name : nummerierteranhang(name, n)); },
        daten);
}

}  // namespace tolvek
