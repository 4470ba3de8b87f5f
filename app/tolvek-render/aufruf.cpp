/*
 * Turns tolvek-render's arguments into an Aufruf and supplies the texts the program writes for
 * help and bad calls. leseaufruf reads the arguments once, left to right, so a later option
 * overwrites an earlier one of the same kind, as with two -j values. Value checks for -j go
 * through jobzahl. Checks that involve several options run only after the loop. anzeigbar guards
 * every message that quotes the caller's text, including aufruffehler's.
 */
#include "aufruf.h"

#include <charconv>
#include <stdexcept>

namespace tolvek {

namespace {

// std::from_chars reads plain decimal digits only, so "+3" fails. "4x" leaves rest on 'x', not
// ende, and fails. A value too large for unsigned fails with result_out_of_range. "0" parses but
// is refused by n == 0.
unsigned jobzahl(const std::string& wert) {
    unsigned n = 0;
    const char* ende = wert.data() + wert.size();
    const auto [rest, fehler] = std::from_chars(wert.data(), ende, n);
    if (fehler != std::errc() || rest != ende || n == 0) {
        throw std::invalid_argument("-j erwartet eine Zahl gleichzeitiger Läufe ab 1, nicht '" +
                                    wert + "'");
    }
    return n;
}

}  // namespace

Aufruf leseaufruf(const std::vector<std::string>& argumente) {
    Aufruf aufruf;
    bool nurdateien = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        // This test comes first so that, after "--", even "--help" is a file. An empty argument
        // and anything not starting with '-' are files too.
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
        } else if (a == "--ohne-beiblatt") {
            aufruf.beiblatt = false;
        } else if (a == "--ubl") {
            aufruf.ubl = true;
        } else if (a == "--xml") {
            aufruf.xml = true;
        } else if (a == "--anhaenge") {
            aufruf.anhaenge = true;
        } else if (a == "--streng") {
            aufruf.streng = true;
        } else if (a == "--printer") {
            // The value is the next argument, and ++i below skips it so it is not read again as a
            // file. "--printer" as the last argument throws instead.
            if (i + 1 >= argumente.size()) {
                throw std::invalid_argument("--printer erwartet den Namen eines Druckers");
            }
            aufruf.drucker = argumente[++i];
        } else if (a.rfind("--printer=", 0) == 0) {
            aufruf.drucker = a.substr(10);
        } else if (a == "-j" || a == "--jobs") {
            if (i + 1 >= argumente.size()) {
                throw std::invalid_argument(a + " erwartet eine Zahl gleichzeitiger Läufe");
            }
            aufruf.jobs = jobzahl(argumente[++i]);
        } else if (a.rfind("--jobs=", 0) == 0) {
            // substr(7) drops "--jobs=", so "--jobs=8" yields 8.
            aufruf.jobs = jobzahl(a.substr(7));
        } else if (a.rfind("-j", 0) == 0) {
            // The attached form: "-j4" gives jobzahl("4"). "-jx" and any other unknown option
            // starting with "-j" throw from jobzahl, not as an unknown option.
            aufruf.jobs = jobzahl(a.substr(2));
        } else {
            throw std::invalid_argument("unbekannte Option " + a);
        }
    }
    // This is checked after the loop, so "--printer X --anhaenge" and "--anhaenge --printer X"
    // both fail.
    if (aufruf.anhaenge && aufruf.drucker) {
        throw std::invalid_argument(
            "--anhaenge schreibt die Anhänge neben das PDF und geht nicht mit --printer");
    }
    // --help or --version alone need no file, since main answers them before any file is read.
    if (!aufruf.hilfe && !aufruf.version && aufruf.dateien.empty()) {
        throw std::invalid_argument("keine E-Rechnung angegeben");
    }
    return aufruf;
}

// The string is taken by value and edited in place. Only bytes below 0x20 and 0x7F change, so
// UTF-8 sequences (bytes 0x80 and up) pass intact, and "a\tb" becomes "a?b".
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
    return "Aufruf: tolvek-render [--langtext] [--ohne-beiblatt] [--ubl] [--xml] [--anhaenge]\n"
           "                     [--streng] [--printer NAME] DATEI...\n"
           "\n"
           "Erstellt aus jeder E-Rechnung (UBL Invoice oder CreditNote, UN/CEFACT CII, ZUGFeRD\n"
           "1.0, und als PDF-Datei mit eingebetteter E-Rechnung: ZUGFeRD, Factur-X) einen\n"
           "deutschen A4-Beleg, gefolgt vom Beiblatt mit allen weiteren Angaben. Das PDF kommt\n"
           "in den Ordner der E-Rechnung als Beleg-<Rechnungsnummer>.pdf; sein Pfad steht auf\n"
           "der Standardausgabe, eine Zeile je Datei, in der Reihenfolge der angegebenen Dateien.\n"
           "Ein PDF dieses Namens wird nur ersetzt, wenn es aus einer E-Rechnung desselben\n"
           "Dateinamens erstellt wurde; jede andere Datei (etwa der Beleg eines anderen\n"
           "Lieferanten mit derselben Nummer) bleibt, und das neue PDF heißt\n"
           "Beleg-<Rechnungsnummer> (2).pdf, (3) usw.\n"
           "\n"
           "  --langtext        die Langtexte der Positionen unter ihren Namen drucken\n"
           "  --ohne-beiblatt   nur den Beleg, ohne das Beiblatt \"Weitere Angaben\" mit allem,\n"
           "                    was der Beleg nicht zeigt, und den Hinweisen\n"
           "  --ubl             jede E-Rechnung, die nicht schon UBL ist (CII, ZUGFeRD, PDF),\n"
           "                    auch als UBL daneben schreiben, als\n"
           "                    Beleg-<Rechnungsnummer>.ubl.xml, und deren Pfad ausgeben\n"
           "  --xml             die in einer PDF-Datei eingebettete E-Rechnung unverändert\n"
           "                    daneben schreiben, als Beleg-<Rechnungsnummer> <Name>.xml\n"
           "                    (etwa \"Beleg-471102 factur-x.xml\"), und deren Pfad ausgeben\n"
           "  --anhaenge        jeden Anhang der E-Rechnung (er steckt auch im PDF) zusätzlich\n"
           "                    daneben schreiben, als Beleg-<Rechnungsnummer> Anhang <Name>\n"
           "                    (etwa \"Beleg-471102 Anhang Stundenzettel.csv\"; ein Name, den\n"
           "                    es schon gibt, bekommt \" (2)\" vor der Endung), und jeden Pfad\n"
           "                    in einer eigenen Zeile nach dem des PDFs ausgeben\n"
           "  --streng          Exit-Status 3, wenn alle Dateien erstellt wurden, aber eine\n"
           "                    davon Hinweise hat\n"
           "  --printer NAME    auf dem Drucker NAME drucken statt PDF-Dateien zu schreiben\n"
           "  -j, --jobs N      N Dateien nebeneinander erstellen (Vorgabe: zwei je Prozessor;\n"
           "                    gedruckt wird eine Datei nach der anderen)\n"
           "  --help            diese Hilfe zeigen und beenden\n"
           "  --version         die Programmversion zeigen und beenden\n"
           "\n"
           "Eine Datei, die scheitert, wird auf der Standardfehlerausgabe gemeldet\n"
           "(\"DATEI: Meldung\"); die übrigen Dateien werden trotzdem erstellt. Was an einer\n"
           "E-Rechnung auffällt (etwa Summen, die nicht aufgehen), steht nach ihrem Pfad\n"
           "ebenda als \"DATEI: Hinweis REGEL: Text\".\n"
           "Exit-Status: 0 alle erstellt, 1 eine Datei scheiterte, 2 falscher Aufruf,\n"
           "3 alle erstellt, aber mit Hinweisen (nur mit --streng).\n";
}

std::string aufruffehler(const std::string& meldung) {
    // The message may quote an argument, which is the caller's text.
    return "tolvek-render: " + anzeigbar(meldung) + "\nMehr dazu: tolvek-render --help\n";
}

}  // namespace tolvek
