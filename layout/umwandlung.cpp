/*
 * Derives the UBL path from a PDF path and writes the converted UBL and the CII source beside the
 * e-invoice.
 */
#include "layout/umwandlung.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "layout/belegname.h"
#include "text/fehler.h"
#include "text/neuedatei.h"

namespace tolvek {

Text ublpfad(const Text& pdfpfad) {
    if (hatpdfendung(pdfpfad)) {
        return pdfpfad.substr(0, pdfpfad.size() - kPdfendung.size()) + ".ubl.xml";
    }
    // Without the PDF ending, ".ubl.xml" is just appended.
    return pdfpfad + ".ubl.xml";
}

void schreibeubl(const Umwandlung& u, const Eingabemenge& eingaben) {
    // A UBL path that is one of the call's inputs is refused before anything is written.
    if (eingaben.enthaelt(u.pfad)) {
        throw Exception("Die UBL-Datei w\xC3\xBCrde eine E-Rechnung dieses Aufrufs ersetzen: " +
                        u.pfad);
    }
    if (!schreibeersetzend(u.pfad, u.ubl)) {
        throw EInOutError::fromerrno(errno);
    }
}

Text schreibexml(const Umwandlung& u) {
    const Text name =
        " " + dateinamensicher(u.xmlname.empty() ? Text("e-rechnung.xml") : u.xmlname);
    for (int n = 1; n < 10000; ++n) {
        // With stamm "Beleg-7" and no xmlname the tries are "Beleg-7 e-rechnung.xml", "Beleg-7 (2)
        // e-rechnung.xml" and on to n = 9999; any error but EEXIST after fertigneu is raised.
        const Text ziel = (n == 1 ? u.stamm : u.stamm + " (" + formatinteger(n) + ")") + name;
        Neuedatei neu(ziel);
        if (!neu.offen() || !neu.schreibe(u.xml)) {
            throw EInOutError::fromerrno(errno);
        }
        if (neu.fertigneu(ziel)) {
            return ziel;
        }
        if (errno != EEXIST) {
            throw EInOutError::fromerrno(errno);
        }
    }
    throw EInOutError::fromerrno(EEXIST);
}

}  // namespace tolvek
