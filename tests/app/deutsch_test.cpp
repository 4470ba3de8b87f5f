// Qt's standard dialogs speak German: the application object loads Qt's own translation at
// start, and a missing translation is no error.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "app/tolvek/anwendung.h"
#include "tests/support/fenstertest.h"

namespace {

using Deutsch = Fenstertest;

// The buttons a message box and a dialog button row take from Qt itself.
TEST_F(Deutsch, StandardknoepfeSindDeutsch) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
}

// The program's own open dialog, as the user meets it: Qt's widget dialog, its labels and
// buttons in German.
TEST_F(Deutsch, DateidialogDesProgrammsIstDeutsch) {
    auto& f = starte();
    QFileDialog& dialog = *f.OpenDialog1;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    const auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(knoepfe, nullptr);
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Öffnen"));
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    const auto* suchen = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(suchen, nullptr);
    EXPECT_EQ(suchen->text(), QStringLiteral("Suchen in:"));
    dialog.hide();
}

TEST(Uebersetzung, FehlendeDateiIstKeinFehler) {
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    QTranslator fehlend;
    EXPECT_FALSE(tolvek::ladeqtuebersetzung(fehlend, leer.path()));
    EXPECT_TRUE(fehlend.isEmpty());

    QTranslator vorhanden;
    EXPECT_TRUE(
        tolvek::ladeqtuebersetzung(vorhanden, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    EXPECT_EQ(vorhanden.language(), QStringLiteral("de_DE"));
}

}  // namespace
