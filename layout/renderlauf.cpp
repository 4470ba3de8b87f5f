// The render run: the state every section shares, the sections in their order, the completion.
#include "layout/renderlauf.h"

#include <filesystem>

#include "layout/belegname.h"
#include "layout/belegvergabe.h"
#include "layout/renderzustand.h"

namespace tolvek {

namespace {

// Has the sink write the document to the path the vergabe hands out; a path that ends up
// unwritten is handed back.
Text schliesseab(Ausgabe& ausgabe, const Text& ziel, Belegvergabe* vergabe) {
    if (vergabe == nullptr) {
        return ausgabe.abschliessen(ziel);
    }
    const Text pdfpfad = vergabe->vergib(ziel);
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
        if (vergabe != nullptr) {
            vergabe->vormerken(belegpfad(pfad, belegname(z.rechnungsnr)));
        }
        positionen(z);
        summen(z);

        // The invoice number as read names the file, made safe for a file name; the file
        // always lands beside the e-invoice.
        const Text geschrieben =
            schliesseab(ausgabe, belegpfad(pfad, belegname(z.rechnungsnr)), vergabe);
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
