#pragma once
// The command line of tolvek-render.

#include <optional>
#include <string>
#include <vector>

namespace tolvek {

struct Aufruf {
    bool hilfe = false;
    bool version = false;
    bool langtext = false;
    bool beiblatt = true;                // the supplementary sheet after the letter
    bool ubl = false;                    // also write a CII e-invoice's UBL beside it
    bool xml = false;                    // also write a hybrid PDF's embedded e-invoice beside it
    bool anhaenge = false;               // also write each attachment beside the PDF
    bool streng = false;                 // findings make the exit status 3
    std::optional<std::string> drucker;  // print on this printer instead of writing PDFs
    unsigned jobs = 0;                   // files rendered side by side; 0: two per processor
    std::vector<std::string> dateien;
};

// Reads the arguments behind the program name. "--" makes every later argument a file, and a
// lone "-" is a file of that name. Raises std::invalid_argument with a German message for an
// unknown option, an option without its value or with a bad one, --anhaenge with --printer
// (the files go beside the PDF, and a printer writes none), or no file at all.
Aufruf leseaufruf(const std::vector<std::string>& argumente);

// A message as the terminal may show it: every control character (bytes below 0x20 and 0x7F),
// which a file's contents can bring into a message, as "?", so no escape sequence or bell
// reaches the terminal.
std::string anzeigbar(std::string meldung);

// The text of --help.
std::string hilfetext();

// What a bad call writes on standard error (and then ends with status 2): the message and
// where the help is.
std::string aufruffehler(const std::string& meldung);

}  // namespace tolvek
