#pragma once
// The desktop as the window tests see it: every message box is recorded instead of shown, the
// dialogs are answered from scripted answers, and the viewer and browser calls are recorded,
// not started. Nothing modal ever blocks a test.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/tolvek/umgebung.h"

class TestUmgebung final : public tolvek::Umgebung {
  public:
    struct Box {
        bool fehler;  // the error display's box (stop icon) rather than a plain one
        QString titel;
        QString text;
    };
    // How the file dialog was set up when it was run.
    struct Dateidialog {
        QString titel;
        QStringList filter;
        QString suffix;
        QFileDialog::FileMode modus;
        QFileDialog::AcceptMode art;
    };

    std::vector<Box> boxen;
    std::vector<Dateidialog> dateidialoge;
    int druckdialoge = 0;
    std::vector<QString> geoeffnet;  // files handed to the viewer
    std::vector<QUrl> adressen;      // addresses handed to the browser
    // Whether the desktop has a viewer and a browser to start; without, the calls are still
    // recorded and answer that nothing was started.
    bool betrachter = true;
    bool browser = true;

    // The open dialog's answers in order; an empty text (or none left) cancels.
    std::deque<QString> dateiantworten;
    // The print dialog's answers: an absolute path of a PDF file the chosen "printer" writes
    // to, the name of a printer of the print system, or nothing to cancel (also when none are
    // left).
    std::deque<std::optional<QString>> druckantworten;
    // Runs once a printer has been confirmed, before the run goes on.
    std::function<void()> nachdruckerwahl;

    void leere();

    void meldung(QWidget* fenster, const QString& titel, const QString& text) override;
    void fehlermeldung(QWidget* fenster, const QString& titel, const QString& text) override;
    QString dateiwahl(QFileDialog& dialog) override;
    bool druckerwahl(QPrintDialog& dialog) override;
    bool zeigedatei(const QString& pfad) override;
    bool zeigeadresse(const QUrl& adresse) override;
};

// The one instance the application object and every window of the tests use.
TestUmgebung& testumgebung();
