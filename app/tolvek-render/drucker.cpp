// tolvek-render-drucker: the printing half of tolvek-render, which runs it for --printer so
// that writing PDFs never loads Qt. Takes tolvek-render's command line and reports the same way.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "aufruf.h"
#include "output/druckerausgabe.h"
#include "stapel.h"

int main(int argc, char** argv) {
    tolvek::Aufruf aufruf;
    try {
        aufruf = tolvek::leseaufruf(std::vector<std::string>(argv + 1, argv + argc));
        if (!aufruf.drucker) {
            throw std::invalid_argument("--printer NAME fehlt");
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << tolvek::aufruffehler(e.what());
        return 2;
    }

    // Printing needs fonts and a platform, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt reads options of its own from the command line (-platform, -display, ...); the user's
    // arguments are the renderer's alone, so Qt sees the program name only.
    int qtargc = 1;
    char* qtargv[] = {argv[0], nullptr};
    QGuiApplication app(qtargc, qtargv);
    const QString name = QString::fromLocal8Bit(*aufruf.drucker);
    if (QPrinterInfo::printerInfo(name).isNull()) {
        std::cerr << "tolvek-render: Drucker nicht gefunden: " << tolvek::anzeigbar(*aufruf.drucker)
                  << '\n';
        return 1;
    }
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPrinterName(name);
    // One job after another on the one printer, from this thread, as Qt's painter wants.
    return tolvek::rendereall(aufruf, 1, [&drucker]() -> tolvek::Ausgabemacher {
        return [&drucker] { return std::make_unique<tolvek::DruckerAusgabe>(drucker); };
    });
}
