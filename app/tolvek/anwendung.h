#pragma once
// The application object. It catches every exception that leaves an event handler and hands
// it to the error display; the event loop then goes on.

#include <QApplication>
#include <QString>
#include <QTranslator>

namespace tolvek {

class Umgebung;

// Loads Qt's own German texts (qtbase_de) from ordner into uebersetzung and installs it in the
// running application; false, and nothing installed, when the file is missing or unreadable.
bool ladeqtuebersetzung(QTranslator& uebersetzung, const QString& ordner);

class Anwendung final : public QApplication {
    Q_OBJECT

  public:
    Anwendung(int& argc, char** argv, Umgebung& umgebung);

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    Umgebung& umgebung() { return umgebung_; }

  private:
    Umgebung& umgebung_;
    // Qt's dialogs and buttons in German; installed while the application lives.
    QTranslator qtuebersetzung_;
};

}  // namespace tolvek
