// The main window from start to close: the settings file, the login, the note label, the menu
// and the failures of reading and writing tolvek1.ini.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <QAction>
#include <ostream>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/tolvek/fehleranzeige.h"
#include "tests/support/dateirechte.h"
#include "tests/support/fenstertest.h"

namespace {

using Login = Fenstertest;

bool loginseite(const tolvek::TForm1& f) {
    return f.TabSheet1->isVisible() && f.GroupBox1->isVisible() && !f.TabSheet2->isVisible() &&
           !f.projekte1->isEnabled();
}

bool rechnungsseite(const tolvek::TForm1& f) {
    return f.TabSheet2->isVisible() && !f.TabSheet1->isVisible() && !f.GroupBox1->isVisible() &&
           f.projekte1->isEnabled();
}

// A key pressed where the user's keyboard would send it: to the focused control, or to the
// window when none has the focus.
void drueckeenter() {
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
}

TEST_F(Login, StartOhneEinstellungsdateiZeigtDieLeereLoginseiteMitFokusImNamensfeld) {
    auto& f = starte();
    EXPECT_TRUE(loginseite(f));
    EXPECT_FALSE(f.PageControl1->tabBar()->isVisible());
    EXPECT_EQ(f.GroupBox1->pos(), QPoint(416, 80));
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_TRUE(f.bearbeiter.empty());
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_FALSE(QFile::exists(pfad("tolvek1.ini")));

    // Closing saves the (empty) name whatever the state.
    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), "\r\n");
}

struct Einstellungsfall {
    const char* name;
    std::string datei;  // tolvek1.ini at start
    QString feld;       // what Edit1 then shows
    std::string name_bytes;
};

// The case's name in test listings.
void PrintTo(const Einstellungsfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Einstellungsdatei : public Fenstertest,
                          public ::testing::WithParamInterface<Einstellungsfall> {};

// The first line is the name (up to CR, LF, Ctrl-Z or the end); a close without any login
// writes exactly that line back, followed by CR LF and nothing else.
TEST_P(Einstellungsdatei, ErsteZeileWirdDerNameUndAllesAndereFaelltBeimSchliessenWeg) {
    const auto& fall = GetParam();
    schreibe("tolvek1.ini", fall.datei);
    auto& f = starte();
    EXPECT_EQ(f.Edit1->text(), fall.feld);
    EXPECT_EQ(f.bearbeiter, fall.name_bytes);
    EXPECT_TRUE(loginseite(f));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_TRUE(umgebung.boxen.empty());

    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), fall.name_bytes + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Einstellungsdatei,
    ::testing::Values(Einstellungsfall{"eine_Zeile", "Anna\r\n", "Anna", "Anna"},
                      Einstellungsfall{"zwei_Zeilen", "Anna\r\nBert\r\n", "Anna", "Anna"},
                      Einstellungsfall{"nur_LF", "Anna\nBert\n", "Anna", "Anna"},
                      Einstellungsfall{"nur_CR", "Anna\rBert", "Anna", "Anna"},
                      Einstellungsfall{"ohne_Zeilenende", "Anna", "Anna", "Anna"},
                      Einstellungsfall{"Ctrl_Z", std::string("Anna\x1a") + "Bert\r\n", "Anna",
                                       "Anna"},
                      Einstellungsfall{"nur_Leerzeichen", "   \r\n", "   ", "   "},
                      Einstellungsfall{"Windows_1252", "J\xfcrgen \x80\r\n",
                                       QStringLiteral("Jürgen €"), "J\xfcrgen \x80"},
                      Einstellungsfall{"leere_Datei", "", "", ""}),
    [](const auto& fall) { return std::string(fall.param.name); });

struct Bestaetigung {
    const char* name;
    QString eingabe;
    bool perenter;
    std::string gespeichert;
};

// The case's name in test listings.
void PrintTo(const Bestaetigung& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Anmeldung : public Fenstertest, public ::testing::WithParamInterface<Bestaetigung> {};

// OK by mouse or Enter takes the name exactly as typed and switches to the invoice page, where
// no control has the focus, so Enter then does nothing.
TEST_P(Anmeldung, BestaetigterNameFuehrtZurRechnungsseite) {
    const auto& fall = GetParam();
    auto& f = starte();
    f.Edit1->setText(fall.eingabe);
    if (fall.perenter) {
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    } else {
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }
    EXPECT_TRUE(rechnungsseite(f));
    EXPECT_EQ(f.bearbeiter, fall.gespeichert);
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_NE(QApplication::focusWidget(), f.Button3);

    drueckeenter();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rechnungsseite(f));
    EXPECT_TRUE(umgebung.dateidialoge.empty());
    EXPECT_TRUE(umgebung.boxen.empty());

    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), fall.gespeichert + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Faelle, Anmeldung,
                         ::testing::Values(Bestaetigung{"Klick", "Anna", false, "Anna"},
                                           Bestaetigung{"Enter", "Anna", true, "Anna"},
                                           Bestaetigung{"nur_Leerzeichen", "   ", false, "   "},
                                           Bestaetigung{"Umlaut", QStringLiteral("Jörg"), true,
                                                        "J\xf6rg"}),
                         [](const auto& fall) { return std::string(fall.param.name); });

// An empty confirmation shows the plain message, keeps the login page and puts the focus
// back; it still replaces the loaded name, so the close saves the empty name.
TEST_F(Login, LeererNameZeigtDieMeldungUndErsetztDenGeladenenNamen) {
    schreibe("tolvek1.ini", "Anna\r\n");
    auto& f = starte();
    f.Edit1->clear();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_FALSE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].titel, tolvek::anwendungstitel());
    EXPECT_EQ(umgebung.boxen[0].text, QStringLiteral("Bitte Bearbeiter eingeben"));
    EXPECT_TRUE(loginseite(f));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_TRUE(f.bearbeiter.empty());

    // Enter in the empty field asks the same.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(umgebung.boxen.size(), 2u);
    EXPECT_EQ(umgebung.boxen[1].text, QStringLiteral("Bitte Bearbeiter eingeben"));
    EXPECT_TRUE(loginseite(f));

    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), "\r\n");
}

TEST_F(Login, NichtBestaetigterNameWirdNichtGespeichert) {
    schreibe("tolvek1.ini", "Anna\r\n");
    auto& f = starte();
    f.Edit1->selectAll();
    QTest::keyClicks(f.Edit1, QStringLiteral("Bert"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Bert"));
    f.close();
    EXPECT_EQ(lies("tolvek1.ini"), "Anna\r\n");
}

// The note under the output choice is visible exactly while "PDF" is selected, whether the
// choice is made by mouse or by the arrow keys.
TEST_F(Login, HinweisFolgtDerAusgabewahl) {
    auto& f = starte();
    melde(QStringLiteral("Anna"));
    ASSERT_TRUE(rechnungsseite(f));
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_TRUE(f.Label5->isVisible());

    waehle(f.RadioButton1);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_FALSE(f.RadioButton2->isChecked());
    EXPECT_FALSE(f.Label5->isVisible());

    waehle(f.RadioButton2);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_TRUE(f.Label5->isVisible());

    // Clicking the selected "PDF" again keeps the note.
    waehle(f.RadioButton2);
    EXPECT_TRUE(f.Label5->isVisible());

    f.RadioButton2->setFocus();
    QTest::keyClick(f.RadioButton2, Qt::Key_Down);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_FALSE(f.Label5->isVisible());
    QTest::keyClick(f.RadioButton1, Qt::Key_Up);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_TRUE(f.Label5->isVisible());
}

TEST_F(Login, MenueEintraege) {
    auto& f = starte();
    // "Dokumentation" has no action; the web link asks the browser for the maker's site and
    // changes nothing else; both work before the login.
    f.Gesamtdoku1->trigger();
    f.TolvekimInternet1->trigger();
    EXPECT_TRUE(loginseite(f));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    EXPECT_TRUE(umgebung.boxen.empty());
    ASSERT_EQ(umgebung.adressen.size(), 1u);
    EXPECT_EQ(umgebung.adressen[0], QUrl(QStringLiteral("https://www.tolvek.example")));
    EXPECT_TRUE(umgebung.geoeffnet.empty());

    // "E-Rechnung" is disabled before the login and leaves the invoice page as it is after.
    EXPECT_FALSE(f.projekte1->isEnabled());
    melde(QStringLiteral("Anna"));
    f.projekte1->trigger();
    EXPECT_TRUE(rechnungsseite(f));

    // "Ende" closes the window, which saves the name.
    f.Ende1->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(lies("tolvek1.ini"), "Anna\r\n");
}

// A settings file that exists but cannot be read interrupts the start-up: the file error in
// the error display, no page, no login; only "Dokumentation" and "Ende" still act.
TEST_F(Login, UnlesbareEinstellungsdateiUnterbrichtDenStart) {
    // A folder of that name cannot be read, also for root (who reads any file).
    ASSERT_TRUE(QDir(pfad(QString())).mkdir(QStringLiteral("tolvek1.ini")));
    auto& f = starte();
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_TRUE(umgebung.boxen[0].fehler);
    EXPECT_EQ(umgebung.boxen[0].titel, tolvek::anwendungstitel());
    EXPECT_EQ(umgebung.boxen[0].text, QStringLiteral("Dateizugriff verweigert."));

    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.TabSheet1->isVisible());
    EXPECT_FALSE(f.TabSheet2->isVisible());
    EXPECT_FALSE(f.GroupBox1->isVisible());
    EXPECT_FALSE(f.projekte1->isEnabled());
    EXPECT_TRUE(f.Edit1->text().isEmpty());

    f.berTolvek1->trigger();
    EXPECT_TRUE(form30->isVisible());
    f.TolvekimInternet1->trigger();
    EXPECT_EQ(umgebung.adressen.size(), 1u);
    f.Ende1->trigger();
    EXPECT_FALSE(f.isVisible());
    // The save at close fails on the folder too, and says so.
    ASSERT_EQ(umgebung.boxen.size(), 2u);
    EXPECT_FALSE(umgebung.boxen[1].fehler);
    EXPECT_TRUE(
        umgebung.boxen[1].text.startsWith(QStringLiteral("Der Name des Bearbeiters konnte nicht")));
}

TEST_F(Login, EinstellungsdateiOhneLeserechtUnterbrichtDenStart) {
    if (!tolvek::test::dateirechtegelten()) {
        GTEST_SKIP() << "file permissions do not bind this process (root); the folder case "
                        "above covers the interruption";
    }
    schreibe("tolvek1.ini", "Anna\r\n");
    ASSERT_TRUE(QFile::setPermissions(pfad("tolvek1.ini"), QFileDevice::WriteOwner));
    auto& f = starte();
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_EQ(umgebung.boxen[0].text, QStringLiteral("Dateizugriff verweigert."));
    EXPECT_FALSE(f.TabSheet1->isVisible());
}

// Ways a save at close fails. Each says so in one message box but does not keep the window
// open, and an old file stays whole: the new content is written beside it and only then renamed
// over it.
enum class Hindernis { DateiIstOrdner, StartordnerGeloescht, DateiZuGross, Schreibgeschuetzt };

struct Schliessfall {
    const char* name;
    Hindernis hindernis;
};

// The case's name in test listings.
void PrintTo(const Schliessfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Schliessen : public Fenstertest, public ::testing::WithParamInterface<Schliessfall> {};

TEST_P(Schliessen, FehlschlagBeimSpeichernWirdGemeldetUndLaesstDieAlteDateiGanz) {
    const auto& fall = GetParam();
    if (fall.hindernis == Hindernis::Schreibgeschuetzt && !tolvek::test::dateirechtegelten()) {
        GTEST_SKIP() << "file permissions do not bind this process (root); the other cases "
                        "make the write fail for root too";
    }
    const std::string alt = "Anna\r\n";
    if (fall.hindernis != Hindernis::DateiIstOrdner) {
        schreibe("tolvek1.ini", alt);
    }
    if (fall.hindernis == Hindernis::StartordnerGeloescht) {
        // The program starts in a folder that is gone by the time it closes.
        ASSERT_TRUE(QDir(pfad(QString())).mkdir(QStringLiteral("weg")));
        ASSERT_TRUE(QDir::setCurrent(pfad("weg")));
    }
    auto& f = starte();
    melde(QStringLiteral("Bertram Bauer"));
    ASSERT_TRUE(rechnungsseite(f));

    struct rlimit grenze_vorher {};
    void (*signal_vorher)(int) = SIG_DFL;
    switch (fall.hindernis) {
        case Hindernis::DateiIstOrdner:
            ASSERT_TRUE(QDir(pfad(QString())).mkdir(QStringLiteral("tolvek1.ini")));
            break;
        case Hindernis::StartordnerGeloescht:
            ASSERT_TRUE(QDir::setCurrent(pfad(QString())));
            ASSERT_TRUE(QDir(pfad(QString())).rmdir(QStringLiteral("weg")));
            break;
        case Hindernis::DateiZuGross: {
            // Like a full disk: no file may grow beyond 4 bytes, fewer than the new line.
            signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &grenze_vorher), 0);
            struct rlimit grenze = grenze_vorher;
            grenze.rlim_cur = 4;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
            break;
        }
        case Hindernis::Schreibgeschuetzt:
            ASSERT_TRUE(QFile::setPermissions(pfad(QString()),
                                              QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            break;
    }

    f.close();

    if (fall.hindernis == Hindernis::DateiZuGross) {
        setrlimit(RLIMIT_FSIZE, &grenze_vorher);
        std::signal(SIGXFSZ, signal_vorher);
    }
    if (fall.hindernis == Hindernis::Schreibgeschuetzt) {
        QFile::setPermissions(pfad(QString()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }

    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_FALSE(umgebung.boxen[0].fehler);
    EXPECT_TRUE(umgebung.boxen[0].text.startsWith(
        QStringLiteral("Der Name des Bearbeiters konnte nicht in ")))
        << umgebung.boxen[0].text.toStdString();
    EXPECT_TRUE(umgebung.boxen[0].text.contains(QStringLiteral("tolvek1.ini")));
    if (fall.hindernis == Hindernis::DateiIstOrdner) {
        EXPECT_TRUE(QFileInfo(pfad("tolvek1.ini")).isDir());
    } else {
        EXPECT_EQ(lies("tolvek1.ini"), alt);
    }
    // No temporary file is left behind beside it.
    EXPECT_EQ(
        QDir(pfad(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("tolvek1.ini")});
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schliessen,
    ::testing::Values(Schliessfall{"Datei_ist_Ordner", Hindernis::DateiIstOrdner},
                      Schliessfall{"Startordner_geloescht", Hindernis::StartordnerGeloescht},
                      Schliessfall{"Datei_zu_gross", Hindernis::DateiZuGross},
                      Schliessfall{"Ordner_schreibgeschuetzt", Hindernis::Schreibgeschuetzt}),
    [](const auto& fall) { return std::string(fall.param.name); });

}  // namespace
