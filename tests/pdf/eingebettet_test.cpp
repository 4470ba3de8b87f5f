// The e-invoice found inside a PDF: the public hybrid PDFs against what pdfdetach extracts,
// PDFs built here for each place a file can be listed, and hostile documents.
#include "pdf/eingebettet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "tests/pdf/baupdf.h"
#include "tests/pdf/korpus.h"
#include "tests/pdf/ohneqpdf.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/programmlauf.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

constexpr std::size_t kGrenze = 64 << 20;

const char* const kKeine = "Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung.";
const char* const kKennwort =
    "Die PDF-Datei kann nicht gelesen werden. Sie ist mit einem Kennwort gesch\xC3\xBCtzt.";
const char* const kZuGross = "Die eingebettete Datei ist zu gro\xC3\x9F.";

const std::string kCii =
    "<?xml version=\"1.0\"?>\n<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\"/>\n";
const std::string kUbl =
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"/>";

// The error text of a call, or "(kein Fehler)".
std::string fehler(const std::string& pdf, std::size_t grenze = kGrenze) {
    try {
        eingebetteterechnung(pdf, grenze);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

TEST(Eingebettet, KorpusWiePdfdetach) {
    const std::vector<Hybrid> korpus = pdfkorpus();
    ASSERT_EQ(korpus.size(), 14U);
    const Tempordner ordner;
    for (const Hybrid& h : korpus) {
        SCOPED_TRACE(h.datei);
        const std::string pdf = lies(korpuspfad(h.datei));
        const std::string ziel = ordner / "anhang";
        const Programmlauf lauf = starte(
            TOLVEK_PDFDETACH, {"-save", "1", "-o", ziel, korpuspfad(h.datei)}, ordner.pfad());
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        const EingebetteteRechnung r = eingebetteterechnung(pdf, kGrenze);
        EXPECT_EQ(r.name, h.anhang);
        EXPECT_EQ(r.inhalt, lies(ziel));
        // qpdf reads each as it is: nothing repaired, no finding.
        EXPECT_EQ(r.hinweise, Befunde{});
        // The bytes handed in stay as they were.
        EXPECT_EQ(pdf, lies(korpuspfad(h.datei)));
    }
}

// Each place a hybrid PDF lists its XML, and which file wins where there are several.
TEST(Eingebettet, OrteUndVorrang) {
    struct Anhang {
        std::string name;
        std::string inhalt;
        Ort ort;
    };
    struct Fall {
        const char* name;
        std::vector<Anhang> anhaenge;
        std::string erwartet;  // the name found; empty: no e-invoice
    };
    const std::vector<Fall> faelle = {
        {"in the name tree", {{"factur-x.xml", kCii, Ort::namensbaum}}, "factur-x.xml"},
        {"only in /AF", {{"factur-x.xml", kCii, Ort::af}}, "factur-x.xml"},
        {"only as an annotation",
         {{"zugferd-invoice.xml", kCii, Ort::anmerkung}},
         "zugferd-invoice.xml"},
        {"the name in another case", {{"FACTUR-X.XML", kCii, Ort::namensbaum}}, "FACTUR-X.XML"},
        {"ZUGFeRD 1.0", {{"ZUGFeRD-invoice.xml", "<x/>", Ort::namensbaum}}, "ZUGFeRD-invoice.xml"},
        {"factur-x.xml wins over an earlier invoice of another name",
         {{"rechnung.xml", kUbl, Ort::namensbaum}, {"factur-x.xml", kCii, Ort::af}},
         "factur-x.xml"},
        {"factur-x.xml wins over xrechnung.xml",
         {{"xrechnung.xml", kUbl, Ort::namensbaum}, {"factur-x.xml", kCii, Ort::anmerkung}},
         "factur-x.xml"},
        {"an invoice of another name, by its root",
         {{"notiz.xml", "<?xml version=\"1.0\"?><notiz/>", Ort::namensbaum},
          {"beleg.xml", "\xEF\xBB\xBF<!-- x --><ubl:Invoice xmlns:ubl=\"u\"/>", Ort::af}},
         "beleg.xml"},
        {"a credit note of another name", {{"gs.xml", "<CreditNote/>", Ort::anmerkung}}, "gs.xml"},
        {"none", {}, ""},
        {"only XML that is no invoice",
         {{"daten.xml", "<?xml version=\"1.0\"?><Bestellung/>", Ort::namensbaum},
          {"bild.png", "\x89PNG\r\n", Ort::af}},
         ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Baupdf b;
        b.seite({"Rechnung"});
        for (const Anhang& a : f.anhaenge) {
            b.anhang(a.name, a.inhalt, a.ort);
        }
        const std::string pdf = b.geschrieben();
        if (f.erwartet.empty()) {
            EXPECT_EQ(fehler(pdf), kKeine);
            continue;
        }
        const EingebetteteRechnung r = eingebetteterechnung(pdf, kGrenze);
        EXPECT_EQ(r.name, f.erwartet);
        for (const Anhang& a : f.anhaenge) {
            if (a.name == f.erwartet) {
                EXPECT_EQ(r.inhalt, a.inhalt);
            }
        }
    }
}

TEST(Eingebettet, Kennwort) {
    Baupdf gesperrt;
    gesperrt.seite({"Rechnung"});
    gesperrt.anhang("factur-x.xml", kCii, Ort::namensbaum);
    EXPECT_EQ(ohneqpdf(fehler(gesperrt.verschluesselt("geheim"))), kKennwort);

    // Encrypted with an owner password alone, it opens and its file decrypts.
    Baupdf offen;
    offen.seite({"Rechnung"});
    offen.anhang("factur-x.xml", kCii, Ort::namensbaum);
    const std::string pdf = offen.verschluesselt("");
    ASSERT_EQ(pdf.find("<rsm:"), std::string::npos);
    EXPECT_EQ(eingebetteterechnung(pdf, kGrenze).inhalt, kCii);
}

// A file exactly as large as the limit comes out; a byte more is refused, and a bomb of
// 200 MB of zeros is stopped at the limit instead of being inflated.
TEST(Eingebettet, Grenze) {
    const std::string xml = kCii + std::string(1000, ' ');
    Baupdf b;
    b.anhang("factur-x.xml", xml, Ort::namensbaum);
    const std::string pdf = b.geschrieben();
    EXPECT_EQ(eingebetteterechnung(pdf, xml.size()).inhalt, xml);
    EXPECT_EQ(fehler(pdf, xml.size() - 1), kZuGross);

    Baupdf bombe;
    bombe.anhanggepackt("factur-x.xml", gepacktenullen(200 << 20), Ort::namensbaum);
    EXPECT_EQ(fehler(bombe.geschrieben(), 1 << 20), kZuGross);

    // A bomb under another name is only looked into, and the invoice behind it is found; the
    // stop at the limit is the program's, and qpdf's word of it no finding.
    Baupdf daneben;
    daneben.anhanggepackt("nullen.bin", gepacktenullen(200 << 20), Ort::namensbaum);
    daneben.anhang("rechnung.xml", kUbl, Ort::af);
    const EingebetteteRechnung r = eingebetteterechnung(daneben.geschrieben(), 1 << 20);
    EXPECT_EQ(r.name, "rechnung.xml");
    EXPECT_EQ(r.hinweise, Befunde{});
}

}  // namespace
}  // namespace tolvek::test
