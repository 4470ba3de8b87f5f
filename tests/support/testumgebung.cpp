/*
 * Answers every desktop request of the window tests from the fields of TestUmgebung. Boxes and
 * calls are appended to its vectors, dialogs take the front answer of their queue, and viewer and
 * browser calls return the betrachter and browser flags. Each dialog uses up one answer, so a test
 * queues them in the order the dialogs come.
 */
#include "tests/support/testumgebung.h"

#include <QPrintDialog>
#include <QPrinter>

// Assigning a default object clears all records and queues, sets both flags back to true and
// empties the callback.
void TestUmgebung::leere() {
    *this = TestUmgebung();
}

void TestUmgebung::meldung(QWidget*, const QString& titel, const QString& text) {
    boxen.push_back({false, titel, text});
}

void TestUmgebung::fehlermeldung(QWidget*, const QString& titel, const QString& text) {
    boxen.push_back({true, titel, text});
}

QString TestUmgebung::dateiwahl(QFileDialog& dialog) {
    // The setup is recorded before the answer, so a cancelled dialog is counted too.
    dateidialoge.push_back({dialog.windowTitle(), dialog.nameFilters(), dialog.defaultSuffix(),
                            dialog.fileMode(), dialog.acceptMode()});
    if (dateiantworten.empty()) {
        return {};
    }
    QString antwort = dateiantworten.front();
    dateiantworten.pop_front();
    return antwort;
}

bool TestUmgebung::druckerwahl(QPrintDialog& dialog) {
    ++druckdialoge;
    if (druckantworten.empty()) {
        return false;
    }
    const std::optional<QString> antwort = druckantworten.front();
    druckantworten.pop_front();
    if (!antwort) {
        return false;
    }
    // A leading slash marks a PDF file path; any other text is taken as a printer name.
    if (antwort->startsWith(QLatin1Char('/'))) {
        // A "printer" that writes what it prints into a PDF file, as a confirmed dialog would
        // leave a real one set up.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(*antwort);
    } else {
        dialog.printer()->setOutputFormat(QPrinter::NativeFormat);
        dialog.printer()->setPrinterName(*antwort);
    }
    // Reached only after a printer was confirmed and set up, never on cancel.
    if (nachdruckerwahl) {
        nachdruckerwahl();
    }
    return true;
}

bool TestUmgebung::zeigedatei(const QString& pfad) {
    geoeffnet.push_back(pfad);
    return betrachter;
}

bool TestUmgebung::zeigeadresse(const QUrl& adresse) {
    adressen.push_back(adresse);
    return browser;
}

TestUmgebung& testumgebung() {
    static TestUmgebung umgebung;
    return umgebung;
}
