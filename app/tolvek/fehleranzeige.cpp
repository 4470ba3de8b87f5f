/*
 * Turns any caught exception into a critical message box. zeigefehler rethrows it to get its text,
 * fehlertext finishes and decodes that text, and the environment shows it, titled with the
 * application name.
 */
#include "app/tolvek/fehleranzeige.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include "app/tolvek/umgebung.h"
#include "text/clear.h"
#include "text/fehler.h"

namespace tolvek {

QString fehlertext(const std::string& meldung) {
    std::string mitpunkt = meldung;
    // A full stop is added only when the last byte is above '.': "Datei fehlt" becomes "Datei
    // fehlt.", while text ending in '.', '!' or ')' stays as it is.
    if (!mitpunkt.empty() && static_cast<unsigned char>(mitpunkt.back()) > '.') {
        mitpunkt += '.';
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(mitpunkt.data(), static_cast<qsizetype>(mitpunkt.size())));
    // Bytes that are not valid UTF-8 are read as Windows-1252 instead.
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromStdU16String(cp1252toutf16(mitpunkt));
}

QString anwendungstitel() {
    return QCoreApplication::applicationName();
}

void zeigefehler(Umgebung& umgebung, QWidget* fenster, std::exception_ptr fehler) {
    std::string meldung;
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        meldung = fehlermeldung(e);
    } catch (...) {
        meldung = "Unbekannter Fehler";
    }
    umgebung.fehlermeldung(fenster, anwendungstitel(), fehlertext(meldung));
}

}  // namespace tolvek
