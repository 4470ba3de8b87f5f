#pragma once
// qpdf's words in ours. What qpdf says of a PDF, that it refuses it or what it had to repair to
// read it, reaches the clerk as a German sentence that carries qpdf's own detail (the object,
// the byte, qpdf's message in quotes) in brackets: "Sie ist beschädigt (qpdf: Objekt 12 0,
// Byte 3456: „expected endobj“)." Never qpdf's English alone, and never our sentence without
// what qpdf saw, which is what whoever helps the clerk needs. Every qpdf reader of the program
// words it here.

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "beleg/befund.h"

namespace tolvek {

// satz (a German sentence without its full stop) with the detail of what qpdf raised:
// "satz (qpdf: Objekt 12 0, Byte 3456: „message“)." for a QPDFExc, object and byte where qpdf
// names them; "satz (qpdf: „what“)." for any other exception. qpdf's texts may quote the
// document's bytes: only their printable ASCII is kept, and not more than a line's worth.
std::string mitqpdf(const std::string& satz, const std::exception& fehler);

// Has q keep its warnings for Qpdfwarnungen instead of writing them anywhere; every other
// output of qpdf is discarded. Before q reads anything.
void fange(QPDF& q);

// qpdf's warnings about one document, taken from its QPDF as it reads: the first few worded,
// the rest counted, so a document damaged throughout costs no more than one with a flaw.
class Qpdfwarnungen {
  public:
    // Takes q's warnings so far.
    void nimm(QPDF& q);
    // Drops q's warnings since the last nimm: they tell of a stop of ours (a stream cut off at
    // a limit), not of the document.
    static void verwirf(QPDF& q);

    bool leer() const { return anzahl_ == 0; }
    // satz with the warnings' details in brackets ("satz (qpdf: „A“; Byte 12: „B“; „C“; und 4
    // weitere)."); satz and the full stop alone without any.
    std::string mitqpdf(const std::string& satz) const;
    // The finding "PDF" that the document had to be repaired to be read, with the details;
    // none without any warning.
    Befunde befunde() const;

  private:
    std::vector<std::string> angaben_;
    std::size_t anzahl_ = 0;
};

}  // namespace tolvek
