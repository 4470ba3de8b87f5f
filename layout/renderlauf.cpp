// The render run: the state every section shares, the sections in their order, the completion.
#include "layout/renderlauf.h"

#include <filesystem>
#include <system_error>

#include "layout/belegname.h"
#include "layout/belegvergabe.h"
#include "layout/renderzustand.h"

namespace tolvek {

namespace {

// True when both names lead to one existing file (also through links or a second hard link).
bool dieselbedatei(const Text& a, const Text& b) {
    std::error_code fehler;
    return std::filesystem::equivalent(a, b, fehler) && !fehler;
}

// Has the sink write the document to the path the vergabe hands out; a path that ends up
// unwritten is handed back. The PDF never replaces the e-invoice it is made from (one saved
// under the name its PDF gets): that path is passed over like one the call has written.
Text schliesseab(Ausgabe& ausgabe, const Text& ziel, Belegvergabe* vergabe, const Text& beleg) {
    if (vergabe == nullptr) {
        Text pdfpfad = ziel;
        for (int n = 2; dieselbedatei(pdfpfad, beleg); ++n) {
            pdfpfad = nummeriert(ziel, n);
        }
        return ausgabe.abschliessen(pdfpfad);
    }
    Text pdfpfad = vergabe->vergib(ziel);
    while (dieselbedatei(pdfpfad, beleg)) {
        // The e-invoice's path stays taken for the rest of the call.
        pdfpfad = vergabe->vergib(ziel);
    }
    Text geschrieben;
    try {
        geschrieben = ausgabe.abschliessen(pdfpfad);
    } catch (...) {
        vergabe->freigeben(pdfpfad);
        throw;
    }
    if (geschrieben.empty()) {
        vergabe->freigeben(pdfpfad);
    }
    return geschrieben;
}

}  // namespace

Text rendere(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
             Belegvergabe* vergabe) {
    felder.dateiname = pfad;
    felder.wertnr = 1;
    felder.blocknr = 1;
    Renderzustand z(felder, ausgabe, langtext);
    try {
        kopf(z);
        positionen(z);
        summen(z);

        // The invoice number as read names the file, made safe for a file name; the file
        // always lands beside the e-invoice.
        const Text geschrieben =
            schliesseab(ausgabe, belegpfad(pfad, belegname(z.rechnungsnr)), vergabe, pfad);
        if (!geschrieben.empty()) {
            felder.dateiname = std::filesystem::path(geschrieben).filename().native();
        }
        return geschrieben;
    } catch (...) {
        // A failed run leaves no job or document open for the next one to continue.
        ausgabe.verwerfen();
        throw;
    }
}

}  // namespace tolvek
