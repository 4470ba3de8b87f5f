// The render run: the state every section shares, the sections in their order, the completion.
#include "layout/renderlauf.h"

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <system_error>

#include "beleg/lesebeleg.h"
#include "eingang/eingang.h"
#include "eingang/pdfmodul.h"
#include "layout/beiblatt.h"
#include "layout/belegname.h"
#include "layout/belegvergabe.h"
#include "layout/renderzustand.h"
#include "layout/umwandlung.h"
#include "pruefung/pruefe.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

// True when both names lead to one existing file (also through links or a second hard link).
bool dieselbedatei(const Text& a, const Text& b) {
    std::error_code fehler;
    return std::filesystem::equivalent(a, b, fehler) && !fehler;
}

// Has the sink write the document to the path the vergabe hands out; a path that ends up
// unwritten is handed back, unless behalten: a printed run's UBL is then named by it, numbered
// as a PDF would be (vergeben holds it). The PDF never replaces the e-invoice it is made from (one
// saved under the name its PDF gets): that path is passed over like one the call has written.
Text schliesseab(Ausgabe& ausgabe, const Text& ziel, Belegvergabe* vergabe, const Text& beleg,
                 bool behalten, Text& vergeben) {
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
    if (geschrieben.empty() && !behalten) {
        vergabe->freigeben(pdfpfad);
    } else {
        vergeben = pdfpfad;
    }
    return geschrieben;
}

// Runs aufgabe on a thread of its own, or, where the system gives none, when its result is
// asked for.
template <class Aufgabe>
auto nebenher(Aufgabe aufgabe) {
    try {
        return std::async(std::launch::async, aufgabe);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, aufgabe);
    }
}

// The business terms beside the letter: what reading them finds is a finding, then every rule
// the invoice breaks; a text that is no well-formed XML still gets its letter, as the letter
// never needed a parse.
void lesebeleg(Renderergebnis& ergebnis, const Text& ubl) {
    try {
        ergebnis.beleg = tolvek::lesebeleg(ubl);
        ergebnis.befunde = ergebnis.beleg->hinweise;
        const Befunde regeln = pruefe(*ergebnis.beleg);
        ergebnis.befunde.insert(ergebnis.befunde.end(), regeln.begin(), regeln.end());
    } catch (const Exception& fehler) {
        ergebnis.befunde.push_back({"XML", fehler.what()});
    }
}

// The run itself; rendere discards the output of a run that fails.
Renderergebnis lauf(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
                    Belegvergabe* vergabe, Umwandlung* umwandlung) {
    // Nothing is placed for a file that is no e-invoice, so no empty document is written.
    Eingang eingang = lieseingang(pfad);
    // A hybrid PDF's visible pages are a picture of its invoice; where they say otherwise, the
    // clerk should know before paying. Reading their text takes longer than the whole letter,
    // so it runs beside it.
    std::future<std::optional<std::string>> seitentext;
    if (!eingang.pdf.empty()) {
        seitentext = nebenher([&pdf = eingang.pdf] { return pdfseitentext(pdf); });
    }
    // The business terms and their check need nothing of the letter, nor it of them: they are
    // read beside it, so the clerk waits no longer for an invoice than the letter takes.
    std::future<Renderergebnis> geschaeftsdaten = nebenher([&ubl = eingang.ubl] {
        Renderergebnis e;
        lesebeleg(e, ubl);
        return e;
    });

    Renderzustand z(felder, ausgabe, langtext, eingang.ubl);
    z.gutschrift = eingang.art == Belegart::gutschrift;
    kopf(z);
    if (vergabe != nullptr) {
        vergabe->vormerken(belegpfad(pfad, belegname(z.rechnungsnr)));
    }
    positionen(z);
    summen(z);

    // What follows the letter in the same document needs the business terms and every finding.
    Renderergebnis ergebnis = geschaeftsdaten.get();
    if (seitentext.valid()) {
        const std::optional<std::string> text = seitentext.get();
        if (ergebnis.beleg) {
            const Befunde sicht = pdfsichtvergleich(text, *ergebnis.beleg);
            ergebnis.befunde.insert(ergebnis.befunde.end(), sicht.begin(), sicht.end());
        }
    }
    if (felder.beiblatt) {
        beiblatt(z, ergebnis.beleg ? &*ergebnis.beleg : nullptr, ergebnis.befunde);
    }

    // The invoice number as read names the file, made safe for a file name; the file always
    // lands beside the e-invoice.
    const bool ublfolgt = umwandlung != nullptr && eingang.umgewandelt;
    Text vergeben;
    const Text pdf = schliesseab(ausgabe, belegpfad(pfad, belegname(z.rechnungsnr)), vergabe, pfad,
                                 ublfolgt, vergeben);

    ergebnis.pdf = pdf;
    felder.dateiname = pfad;
    if (!ergebnis.pdf.empty()) {
        felder.dateiname = std::filesystem::path(ergebnis.pdf).filename().native();
    }
    if (ublfolgt) {
        // The UBL is named as the PDF is, numbered alike; a printed run has no PDF, and its UBL
        // takes the name the PDF would have had.
        const Text& name = !ergebnis.pdf.empty() ? ergebnis.pdf : vergeben;
        const Text stamm = belegpfad(pfad, "Beleg-" + dateinamensicher(z.rechnungsnr));
        umwandlung->pfad = name.empty() ? stamm + ".ubl.xml" : ublpfad(name);
        umwandlung->ubl = std::move(eingang.ubl);
        umwandlung->stamm = name.empty() ? stamm : name.substr(0, name.size() - kPdfendung.size());
        umwandlung->xml = std::move(eingang.xml);
        umwandlung->xmlname = std::move(eingang.xmlname);
    }
    return ergebnis;
}

}  // namespace

Renderergebnis rendere(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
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
