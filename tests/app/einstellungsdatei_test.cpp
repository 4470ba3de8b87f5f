// tolvek1.ini as something a shared folder may hold in its place: a link to another file, a
// dangling link, a FIFO, a file of gigabytes without a line end. Reading never hangs and never
// takes more than its limit; closing replaces the name itself with a plain file and never
// writes through a link.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

#include "tests/support/fenstertest.h"

namespace {

using Einstellungsdatei = Fenstertest;

bool istlink(const QString& pfad) {
    struct stat info;
    return ::lstat(QFile::encodeName(pfad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

void verlinke(const QString& ziel, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(link).constData()),
              0);
}

// The link's target is read at the start; the save at close replaces the link with a plain
// file and leaves the target as it was.
TEST_F(Einstellungsdatei, LinkAufEineDateiWirdZurEigenenDatei) {
    schreibe("anderswo.txt", "Zoe\r\n");
    verlinke(pfad("anderswo.txt"), pfad("tolvek1.ini"));
    auto& f = starte();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Zoe"));
    melde(QStringLiteral("Bertram Bauer"));
    f.close();
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_FALSE(istlink(pfad("tolvek1.ini")));
    EXPECT_EQ(lies("tolvek1.ini"), "Bertram Bauer\r\n");
    EXPECT_EQ(lies("anderswo.txt"), "Zoe\r\n");
}

// A link to nothing is no settings file; closing creates no file at its target.
TEST_F(Einstellungsdatei, VerwaisterLinkLegtKeinZielAn) {
    verlinke(pfad("fehlt.txt"), pfad("tolvek1.ini"));
    auto& f = starte();
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    melde(QStringLiteral("Anna"));
    f.close();
    EXPECT_FALSE(QFileInfo::exists(pfad("fehlt.txt")));
    EXPECT_FALSE(istlink(pfad("tolvek1.ini")));
    EXPECT_EQ(lies("tolvek1.ini"), "Anna\r\n");
}

// A FIFO would block the open until some writer comes; it is refused at once as unreadable.
TEST_F(Einstellungsdatei, FifoEndetDenStartMitDemDateifehler) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("tolvek1.ini")).constData(), 0600), 0);
    auto& f = starte();
    ASSERT_EQ(umgebung.boxen.size(), 1u);
    EXPECT_EQ(umgebung.boxen[0].text, QStringLiteral("Dateizugriff verweigert."));
    EXPECT_FALSE(f.TabSheet1->isVisible());
    f.close();
    EXPECT_EQ(umgebung.boxen.size(), 1u);
    // Nothing is left beside it.
    EXPECT_EQ(
        QDir(pfad(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("tolvek1.ini")});
}

// Only the first 64 KiB are read, however large the file: a sparse file of 3 GB without a line
// end gives the bytes up to the limit, and so does a long line of letters.
TEST_F(Einstellungsdatei, NurDieErstenVierundsechzigKibWerdenGelesen) {
    struct Fall {
        const char* name;
        std::string anfang;
        std::uintmax_t groesse;  // the file is extended to this size with zero bytes
        std::string erwartet;
    };
    const std::size_t grenze = 64 * 1024;
    const std::vector<Fall> faelle = {
        {"3 GB without a line end", "Anna", 3ull << 30, "Anna" + std::string(grenze - 4, '\0')},
        {"100 KiB of letters", std::string(100 * 1024, 'B'), 100 * 1024, std::string(grenze, 'B')},
        {"a line end just inside the limit", std::string(grenze - 2, 'C') + "\r\nD", grenze + 1,
         std::string(grenze - 2, 'C')},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreibe("tolvek1.ini", fall.anfang);
        std::filesystem::resize_file(QFile::encodeName(pfad("tolvek1.ini")).toStdString(),
                                     fall.groesse);
        auto& f = starte();
        EXPECT_TRUE(umgebung.boxen.empty());
        EXPECT_TRUE(f.bearbeiter == fall.erwartet) << f.bearbeiter.size() << " bytes";
        f.close();
        umgebung.leere();
    }
}

// The name is kept in the folder current at the start, not in the folder of the e-invoice the
// open dialog moved to; a save that fails says so.
TEST_F(Einstellungsdatei, BleibtImStartordner) {
    ASSERT_TRUE(QDir(pfad(QString())).mkpath(QStringLiteral("eingang")));
    auto& f = starte();
    melde(QStringLiteral("Bertram Bauer"));
    // What the open dialog does with the chosen e-invoice's folder.
    ASSERT_TRUE(QDir::setCurrent(pfad(QStringLiteral("eingang"))));
    f.close();
    EXPECT_TRUE(umgebung.boxen.empty());
    EXPECT_EQ(lies("tolvek1.ini"), "Bertram Bauer\r\n");
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("eingang/tolvek1.ini"))));
}

}  // namespace
