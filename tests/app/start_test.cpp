// "Start" end to end: the dialogs answered by the test, a real render into the chosen
// invoice's folder, the viewer call recorded instead of started, and the error display for a
// run that fails.
#include <ostream>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/tolvek/fehleranzeige.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "tests/support/fenstertest.h"
#include "tests/support/pdflesen.h"

namespace {

const char* const beleg = "Beleg-TK-2025-017.pdf";

class Start : public Fenstertest {
  protected:
    // The invoice fixture copied into a folder of its own below the test folder.
    QString legerechnungab(const QString& unterordner) {
        EXPECT_TRUE(QDir(pfad(QString())).mkpath(unterordner));
        const QString ziel = QDir(pfad(unterordner)).filePath(QStringLiteral("rechnung.xml"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TOLVEK_APP_FIXTURES "/rechnung.xml"), ziel));
        return ziel;
    }

    static bool istpdf(const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
    }
};

TEST_F(Start, PdfLandetImOrdnerDerRechnungUndWirdImBetrachterGeoeffnet) {
    const QString rechnung = legerechnungab(QStringLiteral("eingang/maerz"));
    const QString ordner = QFileInfo(rechnung).absolutePath();
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    umgebung.dateiantworten = {rechnung};
    druecke();

    ASSERT_EQ(umgebung.dateidialoge.size(), 1u);
    const auto& dialog = umgebung.dateidialoge[0];
    EXPECT_EQ(dialog.titel, QStringLiteral("Bitte E-Rechnung auswählen"));
    EXPECT_EQ(dialog.filter, (QStringList{QStringLiteral("E-Rechnungen (*.xml *.pdf)"),
                                          QStringLiteral("Alle Dateien (*)")}));
    EXPECT_EQ(dialog.suffix, QStringLiteral("xml"));
    EXPECT_EQ(dialog.modus, QFileDialog::AnyFile);  // a typed name need not exist
    EXPECT_EQ(dialog.art, QFileDialog::AcceptOpen);
    EXPECT_EQ(umgebung.druckdialoge, 0);
    EXPECT_TRUE(umgebung.boxen.empty());

    EXPECT_EQ(QDir::currentPath(), ordner);
    const QString pdf = QDir(ordner).filePath(QString::fromLatin1(beleg));
    EXPECT_TRUE(istpdf(pdf));
    EXPECT_FALSE(QFile::exists(pfad(QString::fromLatin1(beleg))));
    EXPECT_EQ(umgebung.geoeffnet, std::vector<QString>{pdf});
    EXPECT_EQ(f.dateiname, beleg);
    EXPECT_NE(f.pdf, nullptr);

    // The close writes the settings file into the start folder, not the invoice's folder the
    // pick made current, so the next start from there finds the name.
    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), "Anna\r\n");
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("eingang/maerz/tolvek1.ini"))));
}

// "mit Beiblatt": checked when the settings file holds the name alone (as earlier versions
// wrote it), unchecked by its second line; the run follows the box, and the close remembers it.
TEST_F(Start, BeiblattSchalterWirdMitDemNamenGemerkt) {
    struct Fall {
        const char* name;
        std::string datei;
        bool angehakt;
        bool umschalten;
        std::string danach;
    };
    const Fall faelle[] = {
        {"one line keeps the sheet", "Anna\r\n", true, false, "Anna\r\n"},
        {"switched off and remembered", "Anna\r\n", true, true, "Anna\r\nohne Beiblatt\r\n"},
        {"a remembered off stays off", "Anna\r\nohne Beiblatt\r\n", false, false,
         "Anna\r\nohne Beiblatt\r\n"},
        {"switched back on", "Anna\r\nohne Beiblatt\n", false, true, "Anna\r\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.leere();
        schreibe(QStringLiteral("tolvek1.ini"), fall.datei);
        const QString rechnung = legerechnungab(QString::fromLatin1(fall.name));
        auto& f = starte();
        auto* schalter = f.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
        ASSERT_NE(schalter, nullptr);
        EXPECT_EQ(schalter->text(), QStringLiteral("mit Beiblatt"));
        EXPECT_EQ(schalter->isChecked(), fall.angehakt);
        melde(QStringLiteral("Anna"));
        if (fall.umschalten) {
            waehle(schalter);
        }
        umgebung.dateiantworten = {rechnung};
        druecke();
        const QString pdf =
            QDir(QFileInfo(rechnung).absolutePath()).filePath(QString::fromLatin1(beleg));
        const tolvek::test::Pdf gelesen =
            tolvek::test::liespdf(QFile::encodeName(pdf).toStdString());
        ASSERT_TRUE(gelesen.geladen);
        bool titel = false;
        for (const auto& seite : gelesen.seiten) {
            for (const auto& wort : seite.woerter) {
                titel = titel || wort.text == "Weitere";
            }
        }
        EXPECT_EQ(titel, schalter->isChecked());
        f.close();
        EXPECT_EQ(lies("tolvek1.ini"), fall.danach);
        QDir::setCurrent(pfad(QString()));
    }
}

// Printer output: the print dialog follows the file choice, the pages go to the chosen
// printer, no PDF is placed beside the invoice and no viewer is started.
TEST_F(Start, DruckerausgabeGehtAnDenGewaehltenDrucker) {
    const QString rechnung = legerechnungab(QStringLiteral("eingang"));
    const QString druck = pfad(QStringLiteral("druck.pdf"));
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    waehle(f.RadioButton1);
    umgebung.dateiantworten = {rechnung};
    umgebung.druckantworten = {druck};
    druecke();

    EXPECT_EQ(umgebung.druckdialoge, 1);
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_TRUE(istpdf(druck));
    EXPECT_FALSE(QFile::exists(QDir(pfad("eingang")).filePath(QString::fromLatin1(beleg))));
    EXPECT_TRUE(umgebung.geoeffnet.empty());
    EXPECT_EQ(f.druckcanvas, nullptr);  // only during the run
    EXPECT_EQ(f.pdf, nullptr);
}

// A desktop without a PDF viewer: the PDF is written all the same, and a plain message says
// so and where it went, instead of nothing at all happening.
TEST_F(Start, OhneBetrachterSagtEineMeldungWoDasPdfLiegt) {
    const QString rechnung = legerechnungab(QStringLiteral("eingang"));
    const QString pdf = QDir(pfad("eingang")).filePath(QString::fromLatin1(beleg));
    starte();
    melde(QStringLiteral("Anna"));
    umgebung.betrachter = false;
    umgebung.dateiantworten = {rechnung};
    druecke();

    EXPECT_TRUE(istpdf(pdf));
    EXPECT_EQ(umgebung.geoeffnet, std::vector<QString>{pdf});
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_FALSE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].titel,
              QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    EXPECT_EQ(umgebung.boxen[0].text,
              QStringLiteral("Die PDF-Datei wurde gespeichert:\n") + pdf +
                  QStringLiteral("\nEs ist kein Programm zum Anzeigen von PDF-Dateien "
                                 "eingerichtet."));

    // A failed run writes no PDF, so it has nothing of the kind to say: only the error shows.
    umgebung.boxen.clear();
    umgebung.dateiantworten = {QDir(pfad("eingang")).filePath(QStringLiteral("fehlt.xml"))};
    druecke();
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_TRUE(umgebung.boxen[0].fehler);
}

// The run's findings about the e-invoice come after the viewer was started, in one plain box
// titled with the program's name: the file, then one finding a line, in the run's order.
TEST_F(Start, HinweiseKommenNachDemLaufInEinemFenster) {
    ASSERT_TRUE(QDir(pfad(QString())).mkpath(QStringLiteral("eingang")));
    QFile vorlage(QStringLiteral(TOLVEK_APP_FIXTURES "/rechnung.xml"));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    // Two stated totals that are no amounts: the letter shows them as written, and reading the
    // business terms finds both.
    QByteArray xml = vorlage.readAll();
    xml.replace(">142.80</cbc:TaxInclusiveAmount>", ">hundert</cbc:TaxInclusiveAmount>");
    xml.replace(">142.80</cbc:PayableAmount>", ">elf</cbc:PayableAmount>");
    schreibe(QStringLiteral("eingang/rechnung.xml"), xml.toStdString());
    const QString rechnung = pfad(QStringLiteral("eingang/rechnung.xml"));

    tolvek::Aufzeichnung a;
    tolvek::Hauptfelder felder;
    const tolvek::Befunde befunde =
        tolvek::rendere(felder, QFile::encodeName(rechnung).toStdString(), false, a).befunde;
    ASSERT_GE(befunde.size(), 2u);
    QString erwartet = QStringLiteral("Hinweise zur E-Rechnung ") + rechnung + QStringLiteral(":");
    for (const tolvek::Befund& b : befunde) {
        erwartet += QStringLiteral("\n") + QString::fromStdString(b.regel) + QStringLiteral(": ") +
                    QString::fromStdString(b.text);
    }
    EXPECT_TRUE(erwartet.contains(QStringLiteral("elf")));

    starte();
    melde(QStringLiteral("Anna"));
    umgebung.dateiantworten = {rechnung};
    druecke();
    ASSERT_EQ(umgebung.geoeffnet.size(), 1u);
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_FALSE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].titel,
              QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    EXPECT_EQ(umgebung.boxen[0].text, erwartet);

    // An invoice without findings shows none.
    umgebung.boxen.clear();
    umgebung.dateiantworten = {legerechnungab(QStringLiteral("ohne"))};
    druecke();
    EXPECT_TRUE(umgebung.boxen.empty());
}

struct Abbruch {
    const char* name;
    bool drucker;
    bool dateiwaehlen;
};

// The case's name in test listings.
void PrintTo(const Abbruch& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Abbrechen : public Start, public ::testing::WithParamInterface<Abbruch> {};

// Cancelling either dialog ends the run: nothing read, nothing placed, no viewer.
TEST_P(Abbrechen, AbbruchEinesDialogsLegtNichtsAb) {
    const auto& fall = GetParam();
    const QString rechnung = legerechnungab(QStringLiteral("eingang"));
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    if (fall.drucker) {
        waehle(f.RadioButton1);
    }
    if (fall.dateiwaehlen) {
        umgebung.dateiantworten = {rechnung};
    }
    druecke();

    EXPECT_EQ(umgebung.druckdialoge, fall.drucker && fall.dateiwaehlen ? 1 : 0);
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_TRUE(umgebung.geoeffnet.empty());
    EXPECT_TRUE(f.dateiname.empty());
    EXPECT_EQ(f.pdf, nullptr);
    EXPECT_EQ(QDir(pfad("eingang")).entryList(QDir::Files),
              QStringList{QStringLiteral("rechnung.xml")});
    // A confirmed file choice has moved the current directory even so.
    EXPECT_EQ(QDir::currentPath(), fall.dateiwaehlen ? QFileInfo(rechnung).absolutePath()
                                                     : QDir(pfad(QString())).absolutePath());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Abbrechen,
                         ::testing::Values(Abbruch{"Dateiauswahl_PDF", false, false},
                                           Abbruch{"Dateiauswahl_Drucker", true, false},
                                           Abbruch{"Druckauswahl", true, true}),
                         [](const auto& fall) { return std::string(fall.param.name); });

// An error leaves the run and reaches the application's error display; the window then goes on
// working, and the next run succeeds.
TEST_F(Start, FehlendeDateiZeigtDenDateifehlerUndDasFensterArbeitetWeiter) {
    const QString rechnung = legerechnungab(QStringLiteral("eingang"));
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    const QString fehlt = QDir(pfad("eingang")).filePath(QStringLiteral("fehlt.xml"));
    umgebung.dateiantworten = {fehlt};
    druecke();

    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_TRUE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].titel,
              QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    EXPECT_EQ(umgebung.boxen[0].text, QStringLiteral("Datei nicht gefunden."));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(fehlt).absolutePath());
    EXPECT_EQ(f.dateiname, QFile::encodeName(fehlt).toStdString());
    EXPECT_TRUE(umgebung.geoeffnet.empty());
    EXPECT_TRUE(f.isVisible());

    // The window keeps working: the output choice still acts, and the next run succeeds.
    waehle(f.RadioButton1);
    EXPECT_FALSE(f.Label5->isVisible());
    waehle(f.RadioButton2);
    umgebung.dateiantworten = {rechnung};
    druecke();
    EXPECT_EQ(umgebung.boxen.size(), 1u);
    const QString pdf = QDir(pfad("eingang")).filePath(QString::fromLatin1(beleg));
    EXPECT_TRUE(istpdf(pdf));
    EXPECT_EQ(umgebung.geoeffnet, std::vector<QString>{pdf});
}

// A CII credit note goes through the same dialog and lands as its PDF; a file that is no
// e-invoice shows its error and opens nothing.
TEST_F(Start, CiiUndKeineERechnung) {
    ASSERT_TRUE(QDir(pfad(QString())).mkpath(QStringLiteral("eingang")));
    const QString ordner = pfad(QStringLiteral("eingang"));
    const QString cii = QDir(ordner).filePath(QStringLiteral("gutschrift.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVEK_CII_FIXTURES "/gutschrift.xml"), cii));
    const QString text = QDir(ordner).filePath(QStringLiteral("notiz.xml"));
    QFile notiz(text);
    ASSERT_TRUE(notiz.open(QIODevice::WriteOnly));
    notiz.write("Bitte bis Freitag zahlen.\n");
    notiz.close();

    auto& f = starte();
    melde(QStringLiteral("Anna"));
    umgebung.dateiantworten = {text};
    druecke();
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_EQ(umgebung.boxen[0].text,
              QStringLiteral(
                  "Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD oder Factur-X)."));
    EXPECT_TRUE(umgebung.geoeffnet.empty());
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("Beleg-.pdf"))));

    umgebung.dateiantworten = {cii};
    druecke();
    EXPECT_EQ(umgebung.boxen.size(), 1u);
    const QString pdf = QDir(ordner).filePath(QStringLiteral("Beleg-GS-2025-007.pdf"));
    EXPECT_TRUE(istpdf(pdf));
    EXPECT_EQ(umgebung.geoeffnet, std::vector<QString>{pdf});
    EXPECT_EQ(f.dateiname, "Beleg-GS-2025-007.pdf");
}

// Enter does nothing right after the login; once the user has moved the focus onto Start,
// Enter presses it.
TEST_F(Start, EnterDruecktDenFokussiertenStartknopf) {
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(umgebung.dateidialoge.empty());

    f.Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.Button3, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(umgebung.dateidialoge.size(), 1u);
}

// Two clicks before the queued run begins start one run, not two nested ones.
TEST_F(Start, DoppelklickStartetEinenLauf) {
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(umgebung.dateidialoge.size(), 1u);
}

}  // namespace
