// tolvek-render: renders e-invoices the way the Start button does, without a window.
//
// Writing PDFs needs nothing of Qt, whose libraries would cost more start-up than a whole
// invoice; printing with --printer is therefore handed to tolvek-render-drucker beside this
// program, which takes the same command line.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/produkt/produkt.h"
#include "aufruf.h"
#include "output/pdfausgabe.h"
#include "output/tpdf.h"
#include "stapel.h"

namespace {

constexpr const char* kDruckprogramm = "tolvek-render-drucker";

// Runs the printing program beside this one in this process's place; returns only on failure.
// It is found only through this program's own path: a bare name would run whatever program of
// that name the current folder holds.
int druckeanderswo(char** argv) {
    std::error_code fehler;
    const std::filesystem::path selbst = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler || !selbst.is_absolute()) {
        tolvek::gibaus(stderr, std::string("tolvek-render: Das Druckprogramm ") + kDruckprogramm +
                                   " ist nicht zu finden, weil der eigene Programmpfad nicht "
                                   "lesbar ist.\n");
        return 1;
    }
    const std::string programm = (selbst.parent_path() / kDruckprogramm).native();
    execv(programm.c_str(), argv);
    const int grund = errno;
    tolvek::gibaus(stderr, "tolvek-render: " + tolvek::anzeigbar(programm) + ": " +
                               std::strerror(grund) + '\n');
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    tolvek::Aufruf aufruf;
    try {
        aufruf = tolvek::leseaufruf(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        tolvek::gibaus(stderr, tolvek::aufruffehler(e.what()));
        return 2;
    }
    if (aufruf.hilfe) {
        tolvek::gibaus(stdout, tolvek::hilfetext());
        return 0;
    }
    if (aufruf.version) {
        tolvek::gibaus(stdout,
                       std::string(tolvek::produktname) + ' ' + tolvek::produktversion + '\n');
        return 0;
    }
    if (aufruf.drucker) {
        return druckeanderswo(argv);
    }

    const unsigned jobs = aufruf.jobs != 0 ? aufruf.jobs : tolvek::vorgabejobs();
    return tolvek::rendereall(aufruf, jobs, [] {
        // One library instance per thread for all its files, as the window keeps one.
        return [pdf = std::make_shared<std::unique_ptr<tolvek::TPDF>>()] {
            return std::make_unique<tolvek::PdfAusgabe>(*pdf);
        };
    });
}
