// The window's "Drucker" path on a capture queue of the tests' own CUPS daemon, the print
// dialog answered by the test: the job that reaches the print system, and the error display
// when the run fails or the queue cannot take the job.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "tests/druck/druckauftrag.h"
#include "tests/support/fenstertest.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

int zeilen(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

class FensterDruck : public Fenstertest {
  protected:
    void SetUp() override {
        Fenstertest::SetUp();
        // Only a daemon that cannot start at all skips; a queue that cannot be set up fails.
        if (!cups.starte()) {
            GTEST_SKIP() << "cupsd cannot start here: " << cups.fehler();
        }
        ASSERT_TRUE(richtefangein(cups)) << cups.fehler();
        fertigvorher = zeilen(cups.fertigeauftraege());
    }

    // The invoice in the test folder; the window prints it on the capture queue.
    QString drucke(bool kaputt) {
        schreibe(QStringLiteral("drei.xml"), dreiseiten(kaputt));
        auto& f = starte();
        melde(QStringLiteral("Anna"));
        waehle(f.RadioButton1);
        umgebung.dateiantworten = {pfad(QStringLiteral("drei.xml"))};
        umgebung.druckantworten = {QString::fromLatin1(fangname)};
        druecke();
        EXPECT_EQ(umgebung.druckdialoge, 1);
        return pfad(QStringLiteral("drei.xml"));
    }

    PrivatCups& cups = privatcups();
    int fertigvorher = 0;
};

TEST_F(FensterDruck, DreiSeitenAlsEinAuftragAnDenPositionenDesDruckers) {
    const QString rechnung = drucke(false);
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_TRUE(umgebung.geoeffnet.empty());
    ASSERT_TRUE(cups.warteaufleere()) << cups.offeneauftraege();
    EXPECT_EQ(zeilen(cups.fertigeauftraege()), fertigvorher + 1) << cups.fertigeauftraege();

    const Pdf pdf = test::liespdf(cups.fangdatei(fangname));
    ASSERT_TRUE(pdf.geladen);
    // The letter's three pages, then the sheet ("mit Beiblatt" is checked at the start).
    const Aufzeichnung erwartet = rendereaufzeichnung(rechnung.toStdString(), false, true);
    ASSERT_GT(erwartet.seiten(), 3);
    ASSERT_EQ(pdf.seiten.size(), static_cast<std::size_t>(erwartet.seiten()));
    const Abgleich a = pruefegedruckt(erwartet, pdf, druckerdaten(fangname), 0.5);
    EXPECT_GT(a.geprueft, 300);
}

// The print dialog lists the print system's queues and speaks German like the file dialog.
TEST_F(FensterDruck, DruckdialogZeigtDieWarteschlangeAufDeutsch) {
    QPrinter drucker(QPrinter::HighResolution);
    QPrintDialog dialog(&drucker);
    dialog.show();
    const auto* knoepfe = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(knoepfe, nullptr);
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&Drucken"));
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    const auto* liste = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(liste, nullptr);
    EXPECT_NE(liste->findText(QString::fromLatin1(fangname)), -1);
    dialog.hide();
}

struct Scheitern {
    const char* name;
    bool kaputt;                        // the invoice fails on page 2
    std::vector<std::string> nachwahl;  // done to the queue once it is chosen
    const char* meldung;
};

void PrintTo(const Scheitern& fall, std::ostream* aus) {
    *aus << fall.name;
}

class FensterGescheitert : public FensterDruck, public ::testing::WithParamInterface<Scheitern> {};

// Nothing half-printed: the error display says why, no job reaches the queue, no file is
// captured.
TEST_P(FensterGescheitert, ZeigtDenFehlerUndSendetNichts) {
    const Scheitern& fall = GetParam();
    if (!fall.nachwahl.empty()) {
        umgebung.nachdruckerwahl = [this, &fall] {
            std::vector<std::string> befehl = fall.nachwahl;
            befehl.emplace_back(fangname);
            const auto e = cups.befehl(befehl);
            EXPECT_EQ(e.status, 0) << e.ausgabe;
        };
    }
    drucke(fall.kaputt);

    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_TRUE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].text, QString::fromUtf8(fall.meldung));
    EXPECT_TRUE(cups.warteaufleere());
    EXPECT_EQ(cups.offeneauftraege(), "");
    EXPECT_EQ(zeilen(cups.fertigeauftraege()), fertigvorher);
    EXPECT_FALSE(fs::exists(cups.fangdatei(fangname)));
    EXPECT_EQ(form1->druckcanvas, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FensterGescheitert,
    ::testing::Values(
        Scheitern{"BetragAufSeite2", true, {}, "'x' ist kein gültiger Gleitkommawert."},
        Scheitern{"AngehaltenNachDerWahl",
                  false,
                  {"cupsdisable"},
                  "Der Drucker \"CAPTURE\" ist angehalten und nimmt keinen Auftrag an."},
        Scheitern{"WeistAbNachDerWahl",
                  false,
                  {"cupsreject"},
                  "Der Drucker \"CAPTURE\" weist Druckaufträge ab."},
        Scheitern{"EntferntNachDerWahl",
                  false,
                  {"lpadmin", "-x"},
                  "Der Drucker \"CAPTURE\" ist nicht mehr vorhanden."}),
    [](const auto& fall) { return std::string(fall.param.name); });

}  // namespace
}  // namespace tolvek::test
