// The render run: the state every section shares, the sections in their order, the completion.
#include "layout/renderlauf.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "cii/ciizuubl.h"
#include "layout/belegart.h"
#include "layout/belegname.h"
#include "layout/belegvergabe.h"
#include "layout/renderzustand.h"
#include "layout/umwandlung.h"
#include "layout/zwischendatei.h"
#include "text/fehler.h"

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

// The run itself; rendere discards the output of a run that fails.
Text lauf(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
          Belegvergabe* vergabe, Umwandlung* umwandlung) {
    // Nothing is placed for a file that is no e-invoice, so no empty document is written.
    Belegart art = belegart(pfad);
    if (art == Belegart::keine) {
        throw Exception(keineerechnung);
    }
    // CII is laid out as the UBL it converts to, read from a file of its own by the same
    // sections as any UBL e-invoice; the PDF still lands beside the CII file.
    std::optional<Zwischendatei> ubl;
    Text ubltext;
    if (art == Belegart::cii) {
        Text text = cii::ciizuubl(liesganz(pfad));
        ubl.emplace(text);
        // The text is kept through the run only for a caller who wants it.
        if (umwandlung != nullptr) {
            ubltext = std::move(text);
        }
        art = belegart(ubl->pfad());
        felder.dateiname = ubl->pfad();
    }

    Renderzustand z(felder, ausgabe, langtext);
    z.gutschrift = art == Belegart::gutschrift;
    kopf(z);
    if (vergabe != nullptr) {
        vergabe->vormerken(belegpfad(pfad, belegname(z.rechnungsnr)));
    }
    positionen(z);
    summen(z);

    // The invoice number as read names the file, made safe for a file name; the file always
    // lands beside the e-invoice.
    const Text geschrieben =
        schliesseab(ausgabe, belegpfad(pfad, belegname(z.rechnungsnr)), vergabe, pfad);
    felder.dateiname = pfad;
    if (!geschrieben.empty()) {
        felder.dateiname = std::filesystem::path(geschrieben).filename().native();
    }
    if (umwandlung != nullptr) {
        // The UBL is named as the PDF is, numbered alike; a printed run has no PDF.
        umwandlung->ubl = std::move(ubltext);
        umwandlung->pfad =
            geschrieben.empty()
                ? belegpfad(pfad, "Beleg-" + dateinamensicher(z.rechnungsnr) + ".ubl.xml")
                : ublpfad(geschrieben);
    }
    return geschrieben;
}

}  // namespace

Text rendere(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
             Belegvergabe* vergabe, Umwandlung* umwandlung) {
    felder.dateiname = pfad;
    felder.wertnr = 1;
    felder.blocknr = 1;
    try {
        return lauf(felder, pfad, langtext, ausgabe, vergabe, umwandlung);
    } catch (...) {
        felder.dateiname = pfad;
        // A failed run leaves no job or document open for the next one to continue.
        ausgabe.verwerfen();
        throw;
    }
}

}  // namespace tolvek
