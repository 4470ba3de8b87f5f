/*
 * Builds small PDF documents in memory with qpdf for tests. Pages are added first, showing text
 * lines or an untexted gray rectangle. Embedded files are then listed in the catalog's name tree,
 * its /AF array or a first-page annotation, which adds a page if there is none. The document is
 * finally written out plainly or AES-256 encrypted, with a fixed ID. Two free functions deflate
 * bytes, or a run of zeros, for use as already-compressed stream data.
 */
#include "tests/pdf/baupdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace tolvek::test {

namespace {

// A PDF literal string: backslash and parentheses escaped.
std::string literal(const std::string& text) {
    // Escapes only backslash and both parentheses and passes every other byte unchanged, so "a(b"
    // becomes "(a\(b)".
    std::string aus = "(";
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')') {
            aus += '\\';
        }
        aus += c;
    }
    return aus + ")";
}

}  // namespace

Baupdf::Baupdf() : pdf_(std::make_unique<QPDF>()) {
    pdf_->emptyPDF();
}

void Baupdf::seite(const std::vector<std::string>& zeilen) {
    std::string inhalt;
    if (!zeilen.empty()) {
        // Font /F1 at 11 points with 14 units of leading, starting at 60,780 on the A4 page; each
        // line's T* then moves the next one 14 units down.
        inhalt = "BT /F1 11 Tf 14 TL 60 780 Td\n";
        for (const std::string& z : zeilen) {
            inhalt += literal(z) + " Tj T*\n";
        }
        inhalt += "ET\n";
    } else {
        // A filled rectangle stands in for a scanned image: something drawn, no text.
        inhalt = "0.5 g 60 400 300 300 re f\n";
    }
    QPDF& q = *pdf_;
    // The page's resources name /F1 as Helvetica, the font the content stream selects; an empty
    // page carries the same resources unused.
    QPDFObjectHandle seite = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 595 842] /Resources << /Font << /F1 << /Type /Font "
        "/Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> >>"));
    seite.replaceKey("/Contents", q.newStream(inhalt));
    // The false argument appends the page after any existing ones, so pages keep the order of the
    // calls.
    QPDFPageDocumentHelper(q).addPage(QPDFPageObjectHelper(seite), false);
}

QPDFObjectHandle Baupdf::anhang(const std::string& name, const std::string& inhalt, Ort ort) {
    // The bytes go in as stream data; whether they are compressed is decided only at write time by
    // setCompressStreams.
    QPDFEFStreamObjectHelper strom = QPDFEFStreamObjectHelper::createEFStream(*pdf_, inhalt);
    strom.setSubtype("text/xml");
    QPDFObjectHandle spez =
        QPDFFileSpecObjectHelper::createFileSpec(*pdf_, name, strom).getObjectHandle();
    liste(name, spez, ort);
    return spez;
}

QPDFObjectHandle Baupdf::anhanggepackt(const std::string& name, const std::string& daten, Ort ort) {
    QPDFObjectHandle strom = pdf_->newStream();
    // The bytes are stored as given and only declared /FlateDecode, so readers inflate them; the
    // writer's decode level none keeps them from being re-encoded.
    strom.replaceStreamData(daten, QPDFObjectHandle::newName("/FlateDecode"),
                            QPDFObjectHandle::newNull());
    strom.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/EmbeddedFile"));
    QPDFObjectHandle spez = pdf_->makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Filespec /F " + literal(name) + " /UF " + literal(name) + " >>"));
    QPDFObjectHandle ef = QPDFObjectHandle::newDictionary();
    ef.replaceKey("/F", strom);
    // /F and /UF share one stream, matching the /F and /UF names in the filespec.
    ef.replaceKey("/UF", strom);
    spez.replaceKey("/EF", ef);
    liste(name, spez, ort);
    return spez;
}

void Baupdf::liste(const std::string& name, QPDFObjectHandle spez, Ort ort) {
    QPDFObjectHandle katalog = pdf_->getRoot();
    switch (ort) {
        case Ort::namensbaum:
            // The name tree is keyed by name, so a second file of the same name replaces the
            // first.
            QPDFEmbeddedFileDocumentHelper(*pdf_).replaceEmbeddedFile(
                name, QPDFFileSpecObjectHelper(spez));
            break;
        case Ort::af:
            // The /AF array is created on first use; later files are appended in call order.
            if (!katalog.getKey("/AF").isArray()) {
                katalog.replaceKey("/AF", QPDFObjectHandle::newArray());
            }
            katalog.getKey("/AF").appendItem(spez);
            break;
        case Ort::anmerkung: {
            // An annotation needs a page, so one showing "Rechnung" is added when the document has
            // none; the annotation always goes on the first page.
            if (QPDFPageDocumentHelper(*pdf_).getAllPages().empty()) {
                seite({"Rechnung"});
            }
            QPDFObjectHandle seite =
                QPDFPageDocumentHelper(*pdf_).getAllPages().front().getObjectHandle();
            if (!seite.getKey("/Annots").isArray()) {
                seite.replaceKey("/Annots", QPDFObjectHandle::newArray());
            }
            QPDFObjectHandle a = pdf_->makeIndirectObject(QPDFObjectHandle::parse(
                "<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 30] >>"));
            a.replaceKey("/FS", spez);
            seite.getKey("/Annots").appendItem(a);
            break;
        }
    }
}

std::string Baupdf::geschrieben(bool packen) {
    return schreibe(packen, nullptr);
}

std::string Baupdf::verschluesselt(const std::string& kennwort) {
    return schreibe(true, &kennwort);
}

std::string Baupdf::schreibe(bool packen, const std::string* kennwort) {
    QPDFWriter w(*pdf_);
    w.setOutputMemory();
    // A static ID makes repeated writes of the same document byte-identical.
    w.setStaticID(true);
    // Streams that are already compressed are written as they are, not inflated and packed
    // again.
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(packen);
    // R6 is AES-256 with the fixed owner password "eigentuemer" and every permission granted; an
    // empty user password opens without one.
    if (kennwort != nullptr) {
        w.setR6EncryptionParameters(kennwort->c_str(), "eigentuemer", true, true, true, true, true,
                                    true, qpdf_r3p_full, true);
    }
    w.write();
    std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

std::string gepackt(const std::string& bytes) {
    Pl_Buffer puffer("gepackt");
    // Deflated output flows into the buffer; finish must run before the buffer is read, or its
    // tail is missing.
    Pl_Flate flate("flate", &puffer, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    flate.finish();
    std::shared_ptr<Buffer> b = puffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

std::string gepacktenullen(std::size_t n) {
    Pl_Buffer puffer("gepackt");
    Pl_Flate flate("flate", &puffer, Pl_Flate::a_deflate);
    const std::string megabyte(1 << 20, '\0');
    // Feeds at most one megabyte per write: for n of 2.5 MB the chunks are 1, 1 and 0.5 MB; n of 0
    // yields the deflate of empty input.
    for (std::size_t fertig = 0; fertig < n; fertig += megabyte.size()) {
        const std::size_t stueck = std::min(megabyte.size(), n - fertig);
        flate.write(reinterpret_cast<const unsigned char*>(megabyte.data()), stueck);
    }
    flate.finish();
    std::shared_ptr<Buffer> b = puffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

}  // namespace tolvek::test
