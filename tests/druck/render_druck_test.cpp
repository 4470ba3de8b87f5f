// tolvek-render --printer on a capture queue of the tests' own CUPS daemon: the job that
// reaches the print system, read back from the queue's file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/druck/druckauftrag.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

struct Lauf {
    int status = -1;
    std::string fehler;  // standard error
};

// Runs tolvek-render with the arguments; the print system is the tests' own (CUPS_SERVER).
Lauf rendere(const std::string& ordner, const std::string& argumente) {
    const std::string fehlerdatei = ordner + "/stderr.txt";
    const std::string befehl =
        std::string("'") + TOLVEK_RENDER + "' " + argumente + " 2>'" + fehlerdatei + "' >/dev/null";
    Lauf lauf;
    const int rc = std::system(befehl.c_str());
    lauf.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream ein(fehlerdatei);
    std::ostringstream text;
    text << ein.rdbuf();
    lauf.fehler = text.str();
    return lauf;
}

int zeilen(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

class RenderDruck : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only a daemon that cannot start at all skips; a queue that cannot be set up fails.
        if (!cups.starte()) {
            GTEST_SKIP() << "cupsd cannot start here: " << cups.fehler();
        }
        ASSERT_TRUE(richtefangein(cups)) << cups.fehler();
        ordner = scratchordner();
        fertigvorher = zeilen(cups.fertigeauftraege());
    }

    PrivatCups& cups = privatcups();
    std::string ordner;
    int fertigvorher = 0;
};

// One job of a letter of three pages and its sheet, every text where the printer sink puts it
// at the queue's resolution, page by page in order.
TEST_F(RenderDruck, DreiSeitenAlsEinAuftragAnDenPositionenDesDruckers) {
    const Text rechnung = schreibe(ordner, "drei.xml", dreiseiten());
    ASSERT_EQ(rendereaufzeichnung(rechnung).seiten(), 3);
    const Aufzeichnung erwartet = rendereaufzeichnung(rechnung, false, true);
    ASSERT_GT(erwartet.seiten(), 3);
    const auto seiten = static_cast<std::size_t>(erwartet.seiten());

    const Lauf lauf = rendere(ordner, std::string("--printer ") + fangname + " '" + rechnung + "'");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    ASSERT_TRUE(cups.warteaufleere()) << cups.offeneauftraege();
    EXPECT_EQ(zeilen(cups.fertigeauftraege()), fertigvorher + 1) << cups.fertigeauftraege();
    // No PDF of its own beside the invoice.
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-DREI-1.pdf"));

    const Pdf pdf = liespdf(cups.fangdatei(fangname));
    ASSERT_TRUE(pdf.geladen);
    ASSERT_EQ(pdf.seiten.size(), seiten);
    const Druckerdaten d = druckerdaten(fangname);
    for (const Seite& s : pdf.seiten) {
        EXPECT_NEAR(s.breite, d.breite, 1.0);
        EXPECT_NEAR(s.hoehe, d.hoehe, 1.0);
    }
    const Abgleich a = pruefegedruckt(erwartet, pdf, d, 0.5);
    EXPECT_GT(a.geprueft, 300);
    // The figures of the queue, for whoever reads the log.
    std::cout << "capture queue: " << d.dpi << " dpi, paper " << d.papier << " " << d.breite
              << " x " << d.hoehe << " pt, printable area from (" << d.links << ", " << d.oben
              << ") pt; " << a.geprueft << " texts, largest deviation " << a.quer << " pt across, "
              << a.hoch << " pt down; below the paper:";
    for (const std::string& t : a.abseits) {
        std::cout << " '" << t << "'";
    }
    std::cout << "\n";

    // The same invoice through the PDF path, for the comparison: its positions are checked
    // by the PDF tests' own rule, and the printer's read-back ones are set against them.
    const Lauf pdflauf = rendere(ordner, "'" + rechnung + "'");
    ASSERT_EQ(pdflauf.status, 0) << pdflauf.fehler;
    const Pdf pdfweg = liespdf(ordner + "/Beleg-DREI-1.pdf");
    ASSERT_EQ(pdfweg.seiten.size(), seiten);
    EXPECT_GT(pruefepositionen(erwartet, pdfweg), 300);
    double querklein = 1e9, quergross = -1e9, hochklein = 1e9, hochgross = -1e9;
    for (const Lage& l : a.lagen) {
        const double pdfx = 3.0 * l.platzierung.x;
        const double pdfy =
            pdfweg.seiten[0].hoehe - (800.0 - std::nearbyint(27.0 * l.platzierung.y / 10.0));
        querklein = std::min(querklein, l.links - pdfx);
        quergross = std::max(quergross, l.links - pdfx);
        hochklein = std::min(hochklein, l.grundlinie - pdfy);
        hochgross = std::max(hochgross, l.grundlinie - pdfy);
    }
    std::cout << "printer minus PDF path: " << querklein << " to " << quergross << " pt across, "
              << hochklein << " to " << hochgross << " pt down\n";
}

// Printed with --ubl, two CII e-invoices of one number get their UBL numbered as their PDFs
// would be; neither replaces the other. A file under the PDF's name means nothing to a printed
// run, which writes no PDF: it is neither read nor counted.
TEST_F(RenderDruck, UblNamenGezaehltWiePdfs) {
    const std::string eine = lies(TOLVEK_CII_FIXTURES "/gutschrift.xml");
    std::string andere = eine;
    const std::string kunde = "Kunde &amp; Partner KG";
    andere.replace(andere.find(kunde), kunde.size(), "Andere Kundin GmbH");
    const Text a = schreibe(ordner, "a.xml", eine);
    const Text b = schreibe(ordner, "b.xml", andere);
    const std::string fremd = schreibe(ordner, "Beleg-GS-2025-007.pdf", "kein PDF von uns");

    const Lauf lauf =
        rendere(ordner, std::string("--printer ") + fangname + " --ubl '" + a + "' '" + b + "'");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    ASSERT_TRUE(cups.warteaufleere()) << cups.offeneauftraege();
    const std::string erste = ordner + "/Beleg-GS-2025-007.ubl.xml";
    const std::string zweite = ordner + "/Beleg-GS-2025-007 (2).ubl.xml";
    ASSERT_TRUE(fs::exists(erste));
    ASSERT_TRUE(fs::exists(zweite));
    EXPECT_NE(lies(erste).find("Kunde &amp; Partner KG"), std::string::npos);
    EXPECT_NE(lies(zweite).find("Andere Kundin GmbH"), std::string::npos);
    EXPECT_EQ(lies(fremd), "kein PDF von uns");
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-GS-2025-007 (2).pdf"));
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-GS-2025-007 (3).ubl.xml"));
}

struct Scheitern {
    const char* name;
    bool kaputt;         // the invoice fails on page 2
    const char* vorher;  // what happens to the queue before the run, or nullptr
    const char* meldung;
};

void PrintTo(const Scheitern& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Gescheitert : public RenderDruck, public ::testing::WithParamInterface<Scheitern> {};

// A run that fails, or a queue that cannot take the job, sends nothing: no job, no capture
// file, and the reason on standard error.
TEST_P(Gescheitert, SendetKeinenAuftrag) {
    const Scheitern& fall = GetParam();
    const Text rechnung = schreibe(ordner, "drei.xml", dreiseiten(fall.kaputt));
    if (fall.kaputt) {
        const Aufzeichnung gut = rendereaufzeichnung(schreibe(ordner, "gut.xml", dreiseiten()));
        ASSERT_EQ(finde(gut, "Artikel 26").seite, 2);
    }
    if (fall.vorher != nullptr) {
        std::vector<std::string> befehl;
        std::istringstream woerter(fall.vorher);
        for (std::string w; woerter >> w;) {
            befehl.push_back(w);
        }
        befehl.emplace_back(fangname);
        const auto e = cups.befehl(befehl);
        ASSERT_EQ(e.status, 0) << e.ausgabe;
    }

    const Lauf lauf = rendere(ordner, std::string("--printer ") + fangname + " '" + rechnung + "'");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
    EXPECT_TRUE(cups.warteaufleere());
    EXPECT_EQ(cups.offeneauftraege(), "");
    EXPECT_EQ(zeilen(cups.fertigeauftraege()), fertigvorher);
    EXPECT_FALSE(fs::exists(cups.fangdatei(fangname)));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gescheitert,
    ::testing::Values(
        Scheitern{"BetragAufSeite2", true, nullptr, "'x' ist kein gültiger Gleitkommawert"},
        Scheitern{"WarteschlangeAngehalten", false, "cupsdisable",
                  "Der Drucker \"CAPTURE\" ist angehalten"},
        Scheitern{"WarteschlangeWeistAb", false, "cupsreject",
                  "Der Drucker \"CAPTURE\" weist Druckaufträge ab"},
        Scheitern{"WarteschlangeEntfernt", false, "lpadmin -x", "Drucker nicht gefunden"}),
    [](const auto& fall) { return std::string(fall.param.name); });

}  // namespace
}  // namespace tolvek::test
