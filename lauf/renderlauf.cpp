// The render run: the state every section shares, the sections in their order, the completion.
#include "lauf/renderlauf.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "beiblatt/beiblatt.h"
#include "beiblatt/zahlcodebild.h"
#include "beleg/lesebeleg.h"
#include "brief/renderzustand.h"
#include "eingang/eingang.h"
#include "eingang/pdfmodul.h"
#include "lauf/anhanguebergabe.h"
#include "lauf/belegname.h"
#include "lauf/belegvergabe.h"
#include "lauf/belegziel.h"
#include "lauf/nebenher.h"
#include "lauf/umwandlung.h"
#include "pruefung/pruefe.h"
#include "text/fehler.h"
#include "text/textdatei.h"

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
// saved under the name its PDF gets), nor a file that is not a PDF of that e-invoice (another
// supplier's invoice of the same number): such paths are passed over like one the call has
// written (pruefung knows which files the sink may replace).
Text schliesseab(Ausgabe& ausgabe, const Text& ziel, Belegvergabe* vergabe, const Text& beleg,
                 Zielpruefung& pruefung, bool behalten, Text& vergeben) {
    auto frei = [&](const Text& pfad) {
        return !dieselbedatei(pfad, beleg) && pruefung.frei(pfad);
    };
    if (vergabe == nullptr) {
        Text pdfpfad = ziel;
        for (int n = 2; !frei(pdfpfad); ++n) {
            pdfpfad = nummeriert(ziel, n);
        }
        return ausgabe.abschliessen(pdfpfad);
    }
    // Runs of the same number wait for each other's path; the document is on the disk before.
    if (vergabe->mitanderen()) {
        ausgabe.vorabschreiben(ziel);
    }
    Text pdfpfad = vergabe->vergib(ziel);
    while (!frei(pdfpfad)) {
        // A path passed over stays taken for the rest of the call.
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

// Up to this size a hybrid PDF's pages are read beside the search for its e-invoice and its
// conversion: far above a supplier's PDF of a few pages, far below where the copies they make
// would count against the memory rule.
constexpr std::size_t kKleinespdf = std::size_t{4} << 20;

// From this size on, a UBL text whose lines the letter's search would copy (comments, other line
// ends than LF) is held only once: beside the copy and the business terms it would take more
// than three times its size.
constexpr std::size_t kAnortab = std::size_t{64} << 20;

// The business terms beside the letter: what reading them finds is a finding; a text that is
// no well-formed XML still gets its letter, as the letter never needed a parse.
template <class Ubl>
Renderergebnis liesbeleg(Ubl&& ubl) {
    Renderergebnis ergebnis;
    try {
        ergebnis.beleg = tolvek::lesebeleg(std::forward<Ubl>(ubl));
        ergebnis.befunde = ergebnis.beleg->hinweise;
    } catch (const Exception& fehler) {
        ergebnis.befunde.push_back({"XML", fehler.what()});
    }
    return ergebnis;
}

// Then every rule the invoice breaks.
Renderergebnis geprueft(Renderergebnis ergebnis) {
    if (!ergebnis.beleg) {
        return ergebnis;
    }
    try {
        const Befunde regeln = pruefe(*ergebnis.beleg);
        ergebnis.befunde.insert(ergebnis.befunde.end(), regeln.begin(), regeln.end());
    } catch (const Exception& fehler) {
        ergebnis.befunde.push_back({"XML", fehler.what()});
    }
    return ergebnis;
}

// What reading an e-invoice file leaves for the rest of the run.
struct Gelesen {
    Eingang eingang;
    // A hybrid PDF's visible text, read beside the rest; not valid for other files.
    std::future<std::optional<std::string>> seitentext;
    std::uint64_t gehalten = 0;  // bytes of the file the run holds, for the attachments' rule
};

// Reads the file at pfad once and turns it into one UBL text (the one way in). Nothing is placed
// for a file that is no e-invoice, so no empty document is written. A hybrid PDF's visible
// pages are a picture of its invoice; where they say otherwise, the clerk should know before
// paying. Reading their text takes longer than the whole letter, so a small PDF's pages are
// read beside everything else from the start. A larger PDF's are read once its e-invoice is out
// and before that is converted, and the PDF's bytes then go: the copies the reading, the search
// and the conversion make are never held at once. The embedded e-invoice's own bytes are kept
// only when they are to be written: a long invoice is held as few times as can be.
Gelesen lies(const Text& pfad, bool xmlbehalten) {
    Gelesen g;
    Text bytes = liesdatei(pfad);
    std::uint64_t pdfgroesse = 0;
    if (istpdf(bytes)) {
        auto eingabepdf = std::make_shared<const Text>(std::move(bytes));
        pdfgroesse = eingabepdf->size();
        const auto liesseiten = [&eingabepdf] {
            return nebenher([pdf = eingabepdf]() mutable {
                const std::shared_ptr<const Text> halter = std::move(pdf);
                return pdfseitentext(*halter);
            });
        };
        const bool klein = pdfgroesse <= kKleinespdf;
        if (klein) {
            g.seitentext = liesseiten();
        }
        g.eingang = eingangauspdf(*eingabepdf, xmlbehalten, [&] {
            if (!klein) {
                g.seitentext = liesseiten();
                g.seitentext.wait();
            }
            eingabepdf.reset();
        });
    } else {
        g.eingang = eingangaus(std::move(bytes));
    }
    g.gehalten = g.eingang.ubl.size() + pdfgroesse + g.eingang.xml.size();
    if (!xmlbehalten) {
        Text().swap(g.eingang.xml);
    }
    return g;
}

// Starts reading the business terms and checking them. They need nothing of the letter, nor it
// of them: they are read beside it, so the clerk waits no longer for an invoice than the letter
// takes. Where the letter's search keeps the lines of its own and no UBL file is written from
// the text, the reader takes the text itself: a long invoice is then held twice, not three
// times. A very long one is held once: its terms are read first, and the search then writes
// its lines into the text's own bytes; only their check runs beside the letter. The state of
// the letter is made here, since which search it gets depends on that choice.
std::future<Renderergebnis> liesgeschaeftsdaten(Eingang& eingang, bool ublfolgt,
                                                Hauptfelder& felder, Ausgabe& ausgabe,
                                                bool langtext, std::optional<Renderzustand>& z) {
    const bool anort =
        !ublfolgt && eingang.ubl.size() >= kAnortab && Blocksuche::liestkopie(eingang.ubl);
    if (anort) {
        auto vorgelesen =
            std::make_shared<Renderergebnis>(liesbeleg(std::string_view(eingang.ubl)));
        z.emplace(felder, ausgabe, langtext, eingang.ubl, Blocksuche::Anort{});
        return nebenher([vorgelesen] { return geprueft(std::move(*vorgelesen)); });
    }
    z.emplace(felder, ausgabe, langtext, eingang.ubl);
    if (z->suche.eigenerspeicher() && !ublfolgt) {
        return nebenher([ubl = std::make_shared<Text>(std::move(eingang.ubl))] {
            return geprueft(liesbeleg(std::move(*ubl)));
        });
    }
    return nebenher([&ubl = eingang.ubl] { return geprueft(liesbeleg(std::string_view(ubl))); });
}

// The letter. Once the header has named the invoice number, and with it the PDF's path, the
// check of what lies there starts beside the rest, and a batch learns which path this run
// will ask for.
void schreibebrief(Renderzustand& z, const Text& pfad, Zielpruefung& pruefung,
                   Belegvergabe* vergabe) {
    kopf(z);
    const Text ziel = belegpfad(pfad, belegname(z.rechnungsnr));
    pruefung.vorab(ziel);
    if (vergabe != nullptr) {
        vergabe->vormerken(ziel);
    }
    positionen(z);
    summen(z);
}

// What the visible pages of a hybrid PDF say otherwise than its business terms.
void vergleichesicht(Gelesen& gelesen, Renderergebnis& ergebnis) {
    if (!gelesen.seitentext.valid()) {
        return;
    }
    const std::optional<std::string> text = gelesen.seitentext.get();
    if (ergebnis.beleg) {
        const Befunde sicht = pdfsichtvergleich(text, *ergebnis.beleg);
        ergebnis.befunde.insert(ergebnis.befunde.end(), sicht.begin(), sicht.end());
    }
}

// The files the e-invoice carries travel in the same document; what keeps one out is a finding
// the sheet shows.
void uebergibanhaenge(const Text& pfad, const Gelesen& gelesen, Ausgabe& ausgabe,
                      Renderergebnis& ergebnis) {
    if (!ergebnis.beleg) {
        return;
    }
    std::error_code fehler;
    const std::uintmax_t groesse = std::filesystem::file_size(pfad, fehler);
    ergebnis.anhangnamen = uebergibanhaenge(
        *ergebnis.beleg, ausgabe,
        anhangsrahmen(fehler ? gelesen.gehalten : groesse, gelesen.gehalten), ergebnis.befunde);
}

// The supplementary sheet after the letter, with the payment code where the invoice asks for a
// transfer.
void schreibebeiblatt(Renderzustand& z, const Renderergebnis& ergebnis, const Ausgabe& ausgabe) {
    const Beleg* beleg = ergebnis.beleg ? &*ergebnis.beleg : nullptr;
    beiblatt(z, beleg, ergebnis.befunde, beleg != nullptr ? zahlcodebild(*beleg) : Zahlcode(),
             ausgabe.traegtanhaenge() ? ergebnis.anhangnamen : std::vector<Text>());
}

// A converted e-invoice's UBL, and a hybrid PDF's embedded file, for the caller to write. The
// UBL is named as the PDF is, numbered alike; a printed run has no PDF, and its UBL takes the
// name the PDF would have had.
void uebergibumwandlung(const Text& pfad, const Text& rechnungsnr, const Text& pdf,
                        const Text& vergeben, Eingang& eingang, Umwandlung& umwandlung) {
    const Text& name = !pdf.empty() ? pdf : vergeben;
    const Text stamm = belegpfad(pfad, "Beleg-" + dateinamensicher(rechnungsnr));
    umwandlung.pfad = name.empty() ? stamm + ".ubl.xml" : ublpfad(name);
    umwandlung.ubl = std::move(eingang.ubl);
    umwandlung.stamm = name.empty() ? stamm : name.substr(0, name.size() - kPdfendung.size());
    umwandlung.xml = std::move(eingang.xml);
    umwandlung.xmlname = std::move(eingang.xmlname);
}

// The run itself, step by step; rendere discards the output of a run that fails.
Renderergebnis lauf(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
                    Belegvergabe* vergabe, Umwandlung* umwandlung) {
    Gelesen gelesen = lies(pfad, umwandlung != nullptr);
    Eingang& eingang = gelesen.eingang;

    // A sink that writes a file records the e-invoice's name in it and may replace only a file
    // that records the same; a sink that writes none leaves the folder as it finds it.
    const Text erechnung = std::filesystem::path(pfad).filename().native();
    Zielpruefung pruefung(erechnung, ausgabe.vermerkeherkunft(erechnung));

    const bool ublfolgt = umwandlung != nullptr && eingang.umgewandelt;
    std::optional<Renderzustand> zustand;
    std::future<Renderergebnis> geschaeftsdaten =
        liesgeschaeftsdaten(eingang, ublfolgt, felder, ausgabe, langtext, zustand);
    Renderzustand& z = *zustand;
    z.gutschrift = eingang.art == Belegart::gutschrift;
    schreibebrief(z, pfad, pruefung, vergabe);

    // What follows the letter in the same document needs the business terms and every finding.
    Renderergebnis ergebnis = geschaeftsdaten.get();
    ergebnis.befunde.insert(ergebnis.befunde.end(), eingang.hinweise.begin(),
                            eingang.hinweise.end());
    vergleichesicht(gelesen, ergebnis);
    uebergibanhaenge(pfad, gelesen, ausgabe, ergebnis);
    if (felder.beiblatt) {
        schreibebeiblatt(z, ergebnis, ausgabe);
    }

    // The invoice number as read names the file, made safe for a file name; the file always
    // lands beside the e-invoice.
    Text vergeben;
    ergebnis.pdf = schliesseab(ausgabe, belegpfad(pfad, belegname(z.rechnungsnr)), vergabe, pfad,
                               pruefung, ublfolgt, vergeben);
    felder.dateiname = pfad;
    if (!ergebnis.pdf.empty()) {
        felder.dateiname = std::filesystem::path(ergebnis.pdf).filename().native();
    }
    if (ublfolgt) {
        uebergibumwandlung(pfad, z.rechnungsnr, ergebnis.pdf, vergeben, eingang, *umwandlung);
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
