/*
 * Builds the UBL path from the PDF's path and writes two files beside the PDF: the converted UBL
 * and a hybrid PDF's embedded e-invoice. Both writers take their paths and stem ready-made from an
 * Umwandlung.
 */
#include "lauf/umwandlung.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "lauf/belegname.h"
#include "lauf/freiedatei.h"
#include "text/fehler.h"
#include "text/neuedatei.h"

namespace tolvek {

Text ublpfad(const Text& pdfpfad) {
    if (hatpdfendung(pdfpfad)) {
        return pdfpfad.substr(0, pdfpfad.size() - kPdfendung.size()) + ".ubl.xml";
    }
    // A path without the PDF ending is kept whole, so "Beleg-1" gives "Beleg-1.ubl.xml".
    return pdfpfad + ".ubl.xml";
}

void schreibeubl(const Umwandlung& u, const Eingabemenge& eingaben) {
    // The check runs before anything is written, so a clash with an input of this call fails with
    // no file touched.
    if (eingaben.enthaelt(u.pfad)) {
        throw Exception("Die UBL-Datei w\xC3\xBCrde eine E-Rechnung dieses Aufrufs ersetzen: " +
                        u.pfad);
    }
    // schreibeersetzend reports failure only by false; errno then carries the cause into the
    // EInOutError.
    if (!schreibeersetzend(u.pfad, u.ubl)) {
        throw EInOutError::fromerrno(errno);
    }
}

Text schreibexml(const Umwandlung& u) {
    // Without an embedded name the file is called "e-rechnung.xml". The leading space keeps the
    // name apart from the stem.
    const Text name =
        " " + dateinamensicher(u.xmlname.empty() ? Text("e-rechnung.xml") : u.xmlname);
    return schreibefrei(
        [&](int n) { return (n == 1 ? u.stamm : u.stamm + " (" + formatinteger(n) + ")") + name; },
        u.xml);
}

}  // namespace tolvek
