// tolvek1.ini as something a shared folder may hold in its place: a link to another file, a
// dangling link, a FIFO. Reading never hangs; closing replaces the name itself with a plain
// file and never writes through a link.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

}  // namespace
