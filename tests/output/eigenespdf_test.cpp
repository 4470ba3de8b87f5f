// Invoices of different suppliers share numbers, and so the names of their PDFs: a PDF takes
// the place only of a PDF made from its own e-invoice. Whatever else lies under the name stays
// byte for byte, and ours is numbered. Checked for tolvek-render and for the window's way
// (one rendere without a vergabe).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lauf/renderlauf.h"
#include "output/pdfausgabe.h"
#include "platform/dynapdf/dynapdf.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

const std::string kNummer = "471102";
// The module that reads with qpdf (pdf/modul.h), as LD_DEBUG=files names it when it is loaded.
const std::string kPdfmodul = "/tolvek-pdf.so";
const std::string kBeleg = "Beleg-471102";

// An e-invoice of the number whose one item is named "Ware " + wort.
std::string erechnung(const std::string& ordner, const std::string& name, const std::string& wort) {
    Rechnung r = Rechnung::mitposten(1);
    r.nummer = kNummer;
    r.posten[0].name = "Ware " + wort;
    return schreibe(ordner, name, r.xml());
}

// The window's way: one run of its own, its PDF's path.
std::string imfenster(const std::string& datei) {
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf);
    Hauptfelder felder;
    return rendere(felder, datei, false, ausgabe).pdf;
}

// A PDF of ours left by an earlier render of the e-invoice name.
void frueher(const std::string& ordner, const std::string& name) {
    imfenster(erechnung(ordner, name, "ALT"));
}

// Every file of the folder and its bytes, but for what the program run writes beside them.
std::map<std::string, std::string> bestand(const std::string& ordner) {
    std::map<std::string, std::string> aus;
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
        const std::string name = eintrag.path().filename().native();
        if (name != "stdout" && name != "stderr") {
            aus[name] = eintrag.is_regular_file() ? lies(eintrag.path().native()) : "(no file)";
        }
    }
    return aus;
}

// The PDF at pfad as one of ours written before the mark at its end: without that line, which
// is a comment, it is the same PDF and records its e-invoice in its document information alone.
void ohnemarke(const std::string& pfad) {
    std::string pdf = lies(pfad);
    const std::size_t marke = pdf.rfind("\n" DYNAPDF_SOURCEMARK);
    ASSERT_NE(marke, std::string::npos);
    pdf.erase(marke + 1, pdf.find('\n', marke + 1) - marke);
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << pdf;
}

std::string fremdespdf() {
    return lies(std::string(TOLVEK_PDF_CORPUS) +
                "/v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf");
}

struct Fall {
    const char* name;
    std::function<void(const std::string& ordner)> vorher;
    std::string erechnung;  // the file name rendered, its item "Ware NEU"
    std::string erwartet;   // the file name our PDF gets
};

TEST(EigenesPdf, NurDasPdfDerEigenenERechnungWirdErsetzt) {
    const std::string pdf = ".pdf";
    const std::string zwei = " (2).pdf";
    const std::vector<Fall> faelle = {
        {"nothing there", [](const std::string&) {}, "a.xml", kBeleg + pdf},
        {"the PDF of the same e-invoice", [](const std::string& o) { frueher(o, "a.xml"); },
         "a.xml", kBeleg + pdf},
        {"the PDF of another e-invoice of the number",
         [](const std::string& o) { frueher(o, "b.xml"); }, "a.xml", kBeleg + zwei},
        {"another supplier's PDF",
         [](const std::string& o) { schreibe(o, kBeleg + ".pdf", fremdespdf()); }, "a.xml",
         kBeleg + zwei},
        {"a damaged PDF",
         [](const std::string& o) { schreibe(o, kBeleg + ".pdf", "%PDF-1.7\n1 0 obj\n<< /Ty"); },
         "a.xml", kBeleg + zwei},
        {"an empty file", [](const std::string& o) { schreibe(o, kBeleg + ".pdf", ""); }, "a.xml",
         kBeleg + zwei},
        {"another's PDF, then the numbered one of the same e-invoice",
         [](const std::string& o) {
             frueher(o, "b.xml");
             frueher(o, "a.xml");
         },
         "a.xml", kBeleg + zwei},
        {"foreign files under the name and its first copy",
         [](const std::string& o) {
             schreibe(o, kBeleg + ".pdf", fremdespdf());
             schreibe(o, kBeleg + " (2).pdf", "kaputt");
         },
         "a.xml", kBeleg + " (3).pdf"},
        {"UTF-8 name of the same e-invoice",
         [](const std::string& o) { frueher(o, "M\xC3\xBCller & S\xC3\xB6hne.xml"); },
         "M\xC3\xBCller & S\xC3\xB6hne.xml", kBeleg + pdf},
        {"Latin-1 name of the same e-invoice",
         [](const std::string& o) { frueher(o, "M\xFCller.xml"); }, "M\xFCller.xml", kBeleg + pdf},
        {"the same name in other letter case", [](const std::string& o) { frueher(o, "A.xml"); },
         "a.xml", kBeleg + zwei},
        {"the PDF of the same e-invoice from before the mark",
         [](const std::string& o) {
             frueher(o, "a.xml");
             ohnemarke(o + "/" + kBeleg + ".pdf");
         },
         "a.xml", kBeleg + pdf},
        {"the PDF of another e-invoice from before the mark",
         [](const std::string& o) {
             frueher(o, "b.xml");
             ohnemarke(o + "/" + kBeleg + ".pdf");
         },
         "a.xml", kBeleg + zwei},
    };
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> wege =
        {
            {"tolvek-render",
             [](const std::string& datei) {
                 const Programmlauf lauf =
                     starte(TOLVEK_RENDER, {datei}, fs::path(datei).parent_path().native());
                 EXPECT_EQ(lauf.status, 0) << lauf.fehler;
                 return lauf.aus.empty() ? lauf.aus : lauf.aus.substr(0, lauf.aus.size() - 1);
             }},
            {"window", imfenster},
        };
    const std::string basis = scratchordner();
    int nr = 0;
    for (const auto& [weg, rendern] : wege) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(weg) + ": " + fall.name);
            const std::string ordner = basis + "/" + std::to_string(++nr);
            fs::create_directory(ordner);
            fall.vorher(ordner);
            const std::string datei = erechnung(ordner, fall.erechnung, "NEU");
            const std::map<std::string, std::string> davor = bestand(ordner);

            EXPECT_EQ(rendern(datei), ordner + "/" + fall.erwartet);

            std::map<std::string, std::string> danach = bestand(ordner);
            const Pdf unseres = liespdf(ordner + "/" + fall.erwartet);
            EXPECT_TRUE(unseres.geladen && zaehle(unseres, 1, "NEU") == 1);
            // Everything else stays as it was; nothing else appears.
            danach.erase(fall.erwartet);
            std::map<std::string, std::string> unberuehrt = davor;
            unberuehrt.erase(fall.erwartet);
            EXPECT_TRUE(danach == unberuehrt);
        }
    }
}

// Whether a PDF of ours may be replaced is read from the mark at its end: rendering over our
// PDFs loads no PDF parser (qpdf's module tolvek-pdf.so); only a PDF without the mark takes it.
TEST(EigenesPdf, UnserePdfsOhneQpdfErkannt) {
    const std::string ordner = scratchordner();
    const std::string a = erechnung(ordner, "a.xml", "A");
    const std::string b = erechnung(ordner, "b.xml", "B");
    auto rendern = [&](const std::string& datei) {
        const Programmlauf lauf = starte(TOLVEK_RENDER, {datei}, ordner, "LD_DEBUG=files ");
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        const bool qpdf = lauf.fehler.find(kPdfmodul) != std::string::npos;
        return std::make_pair(lauf.aus, qpdf);
    };
    const std::string erstes = ordner + "/" + kBeleg + ".pdf\n";
    const std::string zweites = ordner + "/" + kBeleg + " (2).pdf\n";
    EXPECT_EQ(rendern(a), std::make_pair(erstes, false));
    EXPECT_EQ(rendern(b), std::make_pair(zweites, false));
    EXPECT_EQ(rendern(a), std::make_pair(erstes, false));
    EXPECT_EQ(rendern(b), std::make_pair(zweites, false));
    // Another's PDF in the first place is read with qpdf, as before, and kept.
    schreibe(ordner, kBeleg + ".pdf", fremdespdf());
    EXPECT_EQ(rendern(b), std::make_pair(zweites, true));
    EXPECT_TRUE(lies(ordner + "/" + kBeleg + ".pdf") == fremdespdf());
}

// The supplier's own hybrid PDF that bears the name ours would get is the input itself: it is
// kept, also when rendered again, and ours is numbered and then updated.
TEST(EigenesPdf, DasHybridPdfDesLieferantenBleibt) {
    const std::string ordner = scratchordner();
    const std::string stamm = ordner + "/Beleg-RE-20201121_508";
    const std::string lieferant = schreibe(ordner, "Beleg-RE-20201121_508.pdf", fremdespdf());
    for (int aufruf = 1; aufruf <= 2; ++aufruf) {
        SCOPED_TRACE("call " + std::to_string(aufruf));
        EXPECT_EQ(imfenster(lieferant), stamm + " (2).pdf");
        const Programmlauf lauf = starte(TOLVEK_RENDER, {lieferant}, ordner);
        EXPECT_EQ(lauf.aus, stamm + " (2).pdf\n") << lauf.fehler;
        EXPECT_TRUE(lies(lieferant) == fremdespdf());
        EXPECT_FALSE(fs::exists(stamm + " (3).pdf"));
    }
}

}  // namespace
}  // namespace tolvek::test
