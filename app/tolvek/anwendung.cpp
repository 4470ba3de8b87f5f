#include "app/tolvek/anwendung.h"

#include <exception>

#include <QIcon>
#include <QLibraryInfo>

#include "app/tolvek/fehleranzeige.h"
#include "app/tolvek/fensterhilfen.h"

namespace tolvek {

bool ladeqtuebersetzung(QTranslator& uebersetzung, const QString& ordner) {
    return uebersetzung.load(QStringLiteral("qtbase_de"), ordner) &&
           QCoreApplication::installTranslator(&uebersetzung);
}

Anwendung::Anwendung(int& argc, char** argv, Umgebung& umgebung)
    : QApplication(argc, argv), umgebung_(umgebung) {
    // The program speaks German whatever the desktop's language, so the standard dialogs
    // ("Öffnen", "Abbrechen", "Drucken") do too. Without Qt's translations installed they stay
    // English, which is no reason not to start.
    ladeqtuebersetzung(qtuebersetzung_, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ladebilder();
    setWindowIcon(QIcon(QStringLiteral(":/bilder/tolvek.png")));
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        zeigefehler(umgebung_, activeWindow(), std::current_exception());
        return true;
    }
}

}  // namespace tolvek
