#pragma once
// The files embedded in a document. cairo's PDF surface cannot carry a file, so they are added
// after cairo has finished, in the incremental update that also names our program (see
// dokumentinfo.h): each file's stream and its /Filespec dictionary, a name tree listing them and
// the catalog again with that tree. Their bytes wait in a temporary file of their own, so a
// document with large attachments holds no copy of them in memory; a document without any
// never opens one.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dynapdf/dokumentinfo.h"
#include "platform/dynapdf/zeiger.h"

namespace dynapdf {

class Anlagen {
  public:
    // Copies the bytes at once; false when they cannot be kept (no temporary file, disk full).
    bool fuegehinzu(std::u16string name, std::u16string mimetyp, std::u16string beschreibung,
                    const char* daten, std::size_t laenge);
    bool leer() const { return eintraege_.empty(); }

    // Appends the update to pdf, a finished PDF of laenge bytes whose last bytes are ende: the
    // Info dictionary, the files and the catalog that lists them. False when pdf has no
    // classic trailer and cross-reference table to find its catalog by, when the catalog
    // already has a name dictionary, or when a read or write fails.
    bool nachtragen(std::FILE* pdf, std::string_view ende, std::uint64_t laenge,
                    const Dokumentinfo& info) const;

  private:
    struct Eintrag {
        std::u16string name;
        std::u16string mimetyp;
        std::u16string beschreibung;
        std::uint64_t stelle;  // where its bytes start in datei_
        std::uint64_t laenge;
    };

    Datei datei_;
    std::uint64_t ende_ = 0;
    std::vector<Eintrag> eintraege_;
};

// The catalog's dictionary ("<< ... >>") of a PDF whose cross-reference table starts at xref;
// the empty text when it cannot be found.
std::string katalog(std::FILE* pdf, std::uint64_t xref, std::uint64_t nummer);

// A PDF text string: "<FEFF...>", UTF-16BE in hexadecimal.
std::string textstring(std::u16string_view text);
// The same text as a byte string for readers that know no text strings: printable ASCII kept,
// every other character "_".
std::string bytestring(std::u16string_view text);
// A PDF name of bytes: "/" and every byte outside ! to ~ or among the delimiters as #xx
// ("application/pdf" gives /application#2Fpdf).
std::string pdfname(std::string_view bytes);

}  // namespace dynapdf
