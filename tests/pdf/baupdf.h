#pragma once
// Small PDFs built in the test with qpdf: pages with text lines, embedded files where the
// hybrid formats and their imitators put them, written to memory.

#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace tolvek::test {

// Where an embedded file is listed.
enum class Ort {
    namensbaum,  // the catalog's /Names /EmbeddedFiles
    af,          // the catalog's associated files
    anmerkung,   // a file attachment annotation on the first page
};

class Baupdf {
  public:
    // A document with no page.
    Baupdf();

    // A page showing these lines in Helvetica, one under the other; no line: a page without text.
    void seite(const std::vector<std::string>& zeilen = {});
    // An embedded file named name with these bytes (compressed when written), listed at ort.
    // Returns its filespec dictionary.
    QPDFObjectHandle anhang(const std::string& name, const std::string& inhalt, Ort ort);
    // The same with a stream whose data is already Flate-compressed (the bytes as they stand).
    QPDFObjectHandle anhanggepackt(const std::string& name, const std::string& gepackt, Ort ort);

    QPDF& pdf() { return *pdf_; }
    QPDFObjectHandle katalog() { return pdf_->getRoot(); }

    // The document's bytes; packen: streams written uncompressed are compressed.
    std::string geschrieben(bool packen = true);
    // Encrypted (AES-256) with this user password, which may be empty (then the document opens
    // without one, and only the owner's password guards its permissions).
    std::string verschluesselt(const std::string& kennwort);

  private:
    void liste(const std::string& name, QPDFObjectHandle spez, Ort ort);
    std::string schreibe(bool packen, const std::string* kennwort);

    std::unique_ptr<QPDF> pdf_;
};

// The bytes deflated (zlib format), as a /FlateDecode stream holds them.
std::string gepackt(const std::string& bytes);
// n zero bytes deflated, made a megabyte at a time, so no test holds them inflated.
std::string gepacktenullen(std::size_t n);

}  // namespace tolvek::test
