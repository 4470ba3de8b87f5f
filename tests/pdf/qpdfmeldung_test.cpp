// qpdf's words in ours: a PDF qpdf refuses says so in German with qpdf's own detail, whichever
// reader meets it; what qpdf repairs to read it becomes one finding; qpdf's texts are made fit
// for a clerk's message. What qpdf says of each PDF is asked of qpdf itself.
#include "pdf/qpdfmeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/eingebettet.h"
#include "pdf/herkunft.h"
#include "tests/pdf/baupdf.h"
#include "tests/pdf/korpus.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

constexpr std::size_t kGrenze = 64 << 20;

const std::string kUnlesbar = "Die PDF-Datei kann nicht gelesen werden. ";
const std::string kBeschaedigt = kUnlesbar +
                                 "Sie ist besch\xC3\xA4"
                                 "digt";
const std::string kAusgebessert =
    "Die PDF-Datei ist fehlerhaft und wurde beim Lesen ausgebessert (qpdf: ";
const std::string kCii =
    "<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\"/>";

// What qpdf itself says of the bytes, read as the search for the invoice reads them: the error
// it raises opening them or looking for their catalog, else its warnings there and in decoding
// each file of the name tree.
std::vector<QPDFExc> qpdfsagt(const std::string& pdf) {
    QPDF q;
    q.setSuppressWarnings(true);
    try {
        q.processMemoryFile("PDF", pdf.data(), pdf.size());
        QPDFObjectHandle namen = q.getRoot().getKey("/Names");
        namen = namen.isDictionary() ? namen.getKey("/EmbeddedFiles") : namen;
        namen = namen.isDictionary() ? namen.getKey("/Names") : namen;
        for (int i = 1; namen.isArray() && i < namen.getArrayNItems(); i += 2) {
            QPDFObjectHandle ef = namen.getArrayItem(i).getKey("/EF");
            QPDFObjectHandle strom = ef.getKey(ef.hasKey("/UF") ? "/UF" : "/F");
            Pl_Discard weg;
            strom.pipeStreamData(&weg, 0, qpdf_dl_generalized, false);
        }
    } catch (const QPDFExc& e) {
        return {e};
    }
    return q.getWarnings();
}

// qpdf's words as the message quotes them: „…“.
std::string zitiert(const std::string& worte) {
    return "\xE2\x80\x9E" + worte + "\xE2\x80\x9C";
}

// How the message names one thing qpdf said: the byte where qpdf names one, its words quoted.
std::string angabe(const QPDFExc& e) {
    const std::string worte = zitiert(e.getMessageDetail());
    return e.getFilePosition() > 0 ? "Byte " + std::to_string(e.getFilePosition()) + ": " + worte
                                   : worte;
}

// The cross-reference offset pointed nowhere: qpdf rebuilds the table, with warnings.
std::string ohnequerverweis(std::string pdf) {
    const std::size_t start = pdf.rfind("startxref");
    pdf.replace(start + 10, 3, "999");
    return pdf;
}

std::string fehler(const std::string& pdf) {
    try {
        eingebetteterechnung(pdf, kGrenze);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

std::string herkunftsfehler(const std::string& pfad) {
    try {
        erechnungsname(pfad);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

// What qpdf cannot read: the reader's German sentence, then what qpdf said first, in
// brackets. The origin of a PDF reads the file itself and no further than its trailer.
TEST(Qpdfmeldung, UnlesbaresSagtQpdfsGrund) {
    const std::string heil = lies(korpuspfad("v2-correct-Facture_FR_BASICWL.pdf"));
    Baupdf gesperrt;
    gesperrt.seite({"Rechnung"});
    gesperrt.anhang("factur-x.xml", kCii, Ort::namensbaum);
    Baupdf ungepackt;
    ungepackt.anhanggepackt("factur-x.xml", "kein Deflate", Ort::namensbaum);
    struct Fall {
        const char* name;
        std::string pdf;
        std::string satz;  // the German sentence of the embedded invoice's search
        bool herkunft;     // the origin's reading refuses it too
    };
    const Fall faelle[] = {
        {"cut off in the middle", heil.substr(0, heil.size() / 2), kBeschaedigt, true},
        {"a trailer naming a catalog that is not there",
         "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 2 0 R >>\n%%EOF\n",
         kBeschaedigt, false},
        {"locked with a password", gesperrt.verschluesselt("geheim"),
         kUnlesbar + "Sie ist mit einem Kennwort gesch\xC3\xBCtzt", true},
        {"an invoice whose stream does not inflate", ungepackt.geschrieben(false),
         kUnlesbar + "Die eingebettete Rechnung ist besch\xC3\xA4"
                     "digt",
         false},
    };
    const Tempordner ordner;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<QPDFExc> qpdf = qpdfsagt(f.pdf);
        ASSERT_FALSE(qpdf.empty());
        const std::string meldung = fehler(f.pdf);
        EXPECT_EQ(meldung.substr(0, f.satz.size() + 8), f.satz + " (qpdf: ") << meldung;
        EXPECT_NE(meldung.find(angabe(qpdf[0])), std::string::npos) << meldung;
        EXPECT_EQ(meldung.substr(meldung.size() - 2), ").");

        const std::string pfad = ordner.schreibe("r.pdf", f.pdf);
        const std::string herkunft = herkunftsfehler(pfad);
        if (f.herkunft) {
            const std::string satz =
                "Die PDF-Datei kann nicht gelesen werden: " + pfad + " (qpdf: ";
            EXPECT_EQ(herkunft.substr(0, satz.size()), satz) << herkunft;
            EXPECT_NE(herkunft.find(angabe(qpdf[0])), std::string::npos) << herkunft;
        } else {
            EXPECT_EQ(herkunft, "(kein Fehler)");
        }
    }
}

// What qpdf repairs to read a PDF whose invoice comes out is one finding PDF with qpdf's first
// few warnings, the rest counted; a PDF qpdf reads as it is gives none.
TEST(Qpdfmeldung, AusgebessertesIstEinBefund) {
    // The invoice found by its root behind a file that does not inflate, in a document whose
    // cross-reference qpdf must rebuild: more warnings than the finding words.
    Baupdf zweiteile;
    zweiteile.anhanggepackt("kaputt.xml", "kein Deflate", Ort::namensbaum);
    zweiteile.anhang("rechnung.xml", kCii, Ort::namensbaum);
    struct Fall {
        const char* name;
        std::string pdf;
        std::string datei;  // the invoice found
    };
    const Fall faelle[] = {
        {"a hybrid PDF whose cross-reference is rebuilt",
         ohnequerverweis(lies(korpuspfad("v2-correct-Facture_FR_BASICWL.pdf"))), "factur-x.xml"},
        {"rebuilt, and a file beside the invoice broken",
         ohnequerverweis(zweiteile.geschrieben(false)), "rechnung.xml"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<QPDFExc> qpdf = qpdfsagt(f.pdf);
        ASSERT_FALSE(qpdf.empty());
        const EingebetteteRechnung r = eingebetteterechnung(f.pdf, kGrenze);
        EXPECT_EQ(r.name, f.datei);
        ASSERT_EQ(r.hinweise.size(), 1U);
        EXPECT_EQ(r.hinweise[0].regel, "PDF");
        const std::string& text = r.hinweise[0].text;
        EXPECT_EQ(text.substr(0, kAusgebessert.size()), kAusgebessert) << text;
        for (std::size_t i = 0; i < qpdf.size() && i < 3; ++i) {
            EXPECT_NE(text.find(angabe(qpdf[i])), std::string::npos) << i << ": " << text;
        }
        const std::string schluss = qpdf.size() > 3
                                        ? "; und " + std::to_string(qpdf.size() - 3) + " weitere)."
                                        : angabe(qpdf.back()) + ").";
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), schluss.size())), schluss)
            << text;
    }
    EXPECT_GT(qpdfsagt(faelle[1].pdf).size(), 3U);
}

// qpdf's texts as a clerk's message holds them: the place in the document in our words, the
// byte where there is one, its words quoted, every byte that is no printable ASCII as "?" (a
// message of qpdf may quote the document's bytes), and no more than a line's worth.
TEST(Qpdfmeldung, QpdfsTexteInDerMeldung) {
    const std::string lang(500, 'x');
    struct Fall {
        const char* name;
        QPDFExc fehler;
        std::string erwartet;  // in the brackets after "Satz (qpdf: "
    };
    const Fall faelle[] = {
        {"object and byte",
         QPDFExc(qpdf_e_damaged_pdf, "PDF", "object 12 0", 3456, "expected endobj"),
         "Objekt 12 0, Byte 3456: " + zitiert("expected endobj")},
        {"neither", QPDFExc(qpdf_e_damaged_pdf, "PDF", "", 0, "file is damaged"),
         zitiert("file is damaged")},
        {"the cross-reference table",
         QPDFExc(qpdf_e_damaged_pdf, "PDF", "xref table", 90992, "invalid xref entry (obj=19)"),
         "Querverweistabelle, Byte 90992: " + zitiert("invalid xref entry (obj=19)")},
        {"a place we have no word for", QPDFExc(qpdf_e_damaged_pdf, "PDF", "hint table", 7, "bad"),
         zitiert("hint table") + ", Byte 7: " + zitiert("bad")},
        {"bytes of the document",
         QPDFExc(qpdf_e_damaged_pdf, "PDF", "object 4 0", 653,
                 "invalid character (\x01\xFF) in hexstring\nnext"),
         "Objekt 4 0, Byte 653: " + zitiert("invalid character (\?\?) in hexstring?next")},
        {"a long message", QPDFExc(qpdf_e_damaged_pdf, "PDF", "", 0, lang),
         zitiert(lang.substr(0, 200) + "\xE2\x80\xA6")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(mitqpdf("Satz", f.fehler), "Satz (qpdf: " + f.erwartet + ").");
    }
    EXPECT_EQ(mitqpdf("Satz", std::runtime_error("bad")), "Satz (qpdf: " + zitiert("bad") + ").");
}

}  // namespace
}  // namespace tolvek::test
