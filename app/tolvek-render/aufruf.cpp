#include "aufruf.h"

#include <charconv>
#include <stdexcept>

namespace tolvek {

namespace {

unsigned jobzahl(const std::string& wert) {
    unsigned n = 0;
    const char* ende = wert.data() + wert.size();
    const auto [rest, fehler] = std::from_chars(wert.data(), ende, n);
    if (fehler != std::errc() || rest != ende || n == 0) {
        throw std::invalid_argument("-j needs a number of jobs of 1 or more, not '" + wert + "'");
    }
    return n;
}

}  // namespace

Aufruf leseaufruf(const std::vector<std::string>& argumente) {
    Aufruf aufruf;
    bool nurdateien = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (nurdateien || a.empty() || a[0] != '-' || a == "-") {
            aufruf.dateien.push_back(a);
        } else if (a == "--") {
            nurdateien = true;
        } else if (a == "--help" || a == "-h") {
            aufruf.hilfe = true;
        } else if (a == "--version") {
            aufruf.version = true;
        } else if (a == "--langtext") {
            aufruf.langtext = true;
        } else if (a == "--ubl") {
            aufruf.ubl = true;
        } else if (a == "--printer") {
            if (i + 1 >= argumente.size()) {
                throw std::invalid_argument("--printer needs a printer name");
            }
            aufruf.drucker = argumente[++i];
        } else if (a.rfind("--printer=", 0) == 0) {
            aufruf.drucker = a.substr(10);
        } else if (a == "-j" || a == "--jobs") {
            if (i + 1 >= argumente.size()) {
                throw std::invalid_argument(a + " needs a number of jobs");
            }
            aufruf.jobs = jobzahl(argumente[++i]);
        } else if (a.rfind("--jobs=", 0) == 0) {
            aufruf.jobs = jobzahl(a.substr(7));
        } else if (a.rfind("-j", 0) == 0) {
            aufruf.jobs = jobzahl(a.substr(2));
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    if (!aufruf.hilfe && !aufruf.version && aufruf.dateien.empty()) {
        throw std::invalid_argument("no e-invoice file given");
    }
    return aufruf;
}

std::string anzeigbar(std::string meldung) {
    for (char& c : meldung) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            c = '?';
        }
    }
    return meldung;
}

std::string hilfetext() {
    return "Usage: tolvek-render [--langtext] [--ubl] [--printer NAME] FILE.xml...\n"
           "\n"
           "Renders each e-invoice (UBL Invoice or CreditNote, UN/CEFACT CII) as a German A4\n"
           "invoice document. The PDF goes into the e-invoice's folder as\n"
           "Beleg-<invoice number>.pdf; its path is printed on standard output, one line per\n"
           "file, in the order of the files given.\n"
           "\n"
           "  --langtext        print the items' long descriptions below their names\n"
           "  --ubl             also write each CII e-invoice as UBL beside it, as\n"
           "                    Beleg-<invoice number>.ubl.xml, and print its path\n"
           "  --printer NAME    print on the printer NAME instead of writing PDF files\n"
           "  -j, --jobs N      render N files side by side (default: one per processor;\n"
           "                    printing goes one file after another)\n"
           "  --help            show this help and exit\n"
           "  --version         show the program version and exit\n"
           "\n"
           "A file that fails is reported on standard error as \"FILE: message\"; the other\n"
           "files are still rendered. Exit status: 0 all rendered, 1 a file failed,\n"
           "2 bad usage.\n";
}

}  // namespace tolvek
