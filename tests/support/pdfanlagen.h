#pragma once
// The files embedded in a written PDF, read back with poppler, and qpdf's check of the whole
// file.

#include <string>
#include <vector>

namespace tolvek::test {

struct Eingebettet {
    std::string name;  // UTF-8
    std::string mimetyp;
    std::string beschreibung;  // UTF-8
    std::string daten;
};

// The document's attachments in the order of its name tree; poppler's complaints in meldungen.
std::vector<Eingebettet> eingebettete(const std::string& pdf,
                                      std::vector<std::string>* meldungen = nullptr);

// What qpdf's check says of the file: the empty text when it finds nothing wrong, else its
// errors and warnings.
std::string qpdfpruefung(const std::string& pdf);

// The colour of the pixel at (x, y) points from the top-left corner of page seite (from 0)
// rendered at 72 dpi, as 0xRRGGBB; -1 when the page cannot be rendered.
long pixel(const std::string& pdf, int seite, int x, int y);

}  // namespace tolvek::test
