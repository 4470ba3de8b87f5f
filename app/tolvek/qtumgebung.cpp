/*
 * Implements the environment with Qt. Message boxes run modally over the given window. The file
 * and print dialogs report whether the user accepted them. Files and addresses go to the desktop's
 * default applications through QDesktopServices.
 */
#include "app/tolvek/qtumgebung.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace tolvek {

namespace {

void zeigebox(QMessageBox::Icon symbol, QWidget* fenster, const QString& titel,
              const QString& text) {
    QMessageBox box(symbol, titel, text, QMessageBox::Ok, fenster);
    box.exec();
}

}  // namespace

void QtUmgebung::meldung(QWidget* fenster, const QString& titel, const QString& text) {
    zeigebox(QMessageBox::NoIcon, fenster, titel, text);
}

void QtUmgebung::fehlermeldung(QWidget* fenster, const QString& titel, const QString& text) {
    zeigebox(QMessageBox::Critical, fenster, titel, text);
}

QString QtUmgebung::dateiwahl(QFileDialog& dialog) {
    // A cancelled dialog gives an empty string, which Button3Click treats as no choice.
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

bool QtUmgebung::druckerwahl(QPrintDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// False when no application takes the file; the caller then says where the PDF was saved.
bool QtUmgebung::zeigedatei(const QString& pfad) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

bool QtUmgebung::zeigeadresse(const QUrl& adresse) {
    return QDesktopServices::openUrl(adresse);
}

}  // namespace tolvek
