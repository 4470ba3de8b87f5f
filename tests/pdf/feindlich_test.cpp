// Hostile PDFs: loops and depth in the object graph, masses of files, damage, size. Each ends
// with the invoice or with one of the German messages, never with a crash or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/eingebettet.h"
#include "tests/pdf/baupdf.h"
#include "tests/pdf/korpus.h"
#include "tests/pdf/ohneqpdf.h"
#include "tests/support/dateien.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

constexpr std::size_t kGrenze = 64 << 20;

const std::string kCii =
    "<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\"/>";

const std::set<std::string> kMeldungen = {
    "Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung.",
    "Die PDF-Datei kann nicht gelesen werden. Sie ist besch\xC3\xA4"
    "digt.",
    "Die PDF-Datei kann nicht gelesen werden. Die eingebettete Rechnung ist besch\xC3\xA4"
    "digt.",
};

// The name found, or the error's German sentence (without qpdf's detail, which has a test of
// its own).
std::string ergebnis(const std::string& pdf) {
    try {
        return eingebetteterechnung(pdf, kGrenze).name;
    } catch (const Exception& e) {
        return ohneqpdf(e.what());
    }
}

// Bytes that look like nothing, the same every run.
std::string rauschen(std::size_t n) {
    std::string s(n, '\0');
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x & 0xFF);
    }
    return s;
}

// A name tree node of its own object, with names and kids.
QPDFObjectHandle knoten(Baupdf& b) {
    return b.pdf().makeIndirectObject(QPDFObjectHandle::newDictionary());
}

TEST(FeindlichPdf, SchleifenImNamensbaumUndSeitenbaum) {
    Baupdf b;
    b.seite({"Rechnung"});
    QPDFObjectHandle spez = b.anhang("unsichtbar.txt", "x", Ort::af);
    b.katalog().removeKey("/AF");
    // root -> [blatt, root]; blatt -> [root], and holds the invoice.
    QPDFObjectHandle wurzel = knoten(b);
    QPDFObjectHandle blatt = knoten(b);
    QPDFObjectHandle namen = QPDFObjectHandle::newArray();
    namen.appendItem(QPDFObjectHandle::newString("rechnung.xml"));
    namen.appendItem(b.anhang("rechnung.xml", kCii, Ort::af));
    b.katalog().removeKey("/AF");
    blatt.replaceKey("/Names", namen);
    blatt.replaceKey("/Kids", QPDFObjectHandle::newArray({wurzel}));
    wurzel.replaceKey("/Kids", QPDFObjectHandle::newArray({blatt, wurzel}));
    QPDFObjectHandle verzeichnis = QPDFObjectHandle::newDictionary();
    verzeichnis.replaceKey("/EmbeddedFiles", wurzel);
    b.katalog().replaceKey("/Names", verzeichnis);
    // The page tree's root among its own kids.
    QPDFObjectHandle seiten = b.katalog().getKey("/Pages");
    seiten.getKey("/Kids").appendItem(seiten);
    (void)spez;
    EXPECT_EQ(ergebnis(b.geschrieben()), "rechnung.xml");
}

TEST(FeindlichPdf, TieferNamensbaum) {
    Baupdf b;
    QPDFObjectHandle oben = knoten(b);
    QPDFObjectHandle k = oben;
    for (int i = 0; i < 20000; ++i) {
        QPDFObjectHandle kind = knoten(b);
        k.replaceKey("/Kids", QPDFObjectHandle::newArray({kind}));
        k = kind;
    }
    QPDFObjectHandle namen = QPDFObjectHandle::newArray();
    namen.appendItem(QPDFObjectHandle::newString("factur-x.xml"));
    namen.appendItem(b.anhang("factur-x.xml", kCii, Ort::af));
    b.katalog().removeKey("/AF");
    k.replaceKey("/Names", namen);
    QPDFObjectHandle verzeichnis = QPDFObjectHandle::newDictionary();
    verzeichnis.replaceKey("/EmbeddedFiles", oben);
    b.katalog().replaceKey("/Names", verzeichnis);
    // No real name tree is that deep: the walk stops long before the bottom.
    EXPECT_EQ(ergebnis(b.geschrieben()), "Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung.");
}

TEST(FeindlichPdf, TausendAnhaenge) {
    Baupdf b;
    for (int i = 0; i < 1000; ++i) {
        b.anhang("anhang-" + std::to_string(i) + ".xml",
                 "<Lieferschein nr=\"" + std::to_string(i) + "\"/>",
                 i % 2 == 0 ? Ort::namensbaum : Ort::af);
    }
    b.anhang("beleg.xml", kCii, Ort::anmerkung);
    EXPECT_EQ(ergebnis(b.geschrieben()), "beleg.xml");
}

TEST(FeindlichPdf, FuenfzigMegabyte) {
    Baupdf b;
    b.seite({"Rechnung"});
    b.anhang("film.bin", rauschen(50 << 20), Ort::namensbaum);
    b.anhang("factur-x.xml", kCii, Ort::af);
    const std::string pdf = b.geschrieben(false);
    ASSERT_GT(pdf.size(), 50U << 20);
    EXPECT_EQ(ergebnis(pdf), "factur-x.xml");
}

// Damage: noise after the header, a wrong cross-reference offset, the file cut off, bytes
// overwritten. qpdf repairs what it can; what it cannot gives a German message.
TEST(FeindlichPdf, Beschaedigt) {
    EXPECT_EQ(ergebnis("%PDF-" + rauschen(100000)),
              "Die PDF-Datei kann nicht gelesen werden. Sie ist besch\xC3\xA4"
              "digt.");
    EXPECT_EQ(ergebnis(""),
              "Die PDF-Datei kann nicht gelesen werden. Sie ist besch\xC3\xA4"
              "digt.");

    const std::string heil = lies(korpuspfad("v2-correct-Facture_FR_BASICWL.pdf"));
    std::string xref = heil;
    const std::size_t start = xref.rfind("startxref");
    ASSERT_NE(start, std::string::npos);
    xref.replace(start + 10, 3, "999");
    EXPECT_EQ(ergebnis(xref), "factur-x.xml");

    for (std::size_t teil = 1; teil < 16; ++teil) {
        const std::string stueck = heil.substr(0, heil.size() * teil / 16);
        const std::string e = ergebnis(stueck);
        EXPECT_TRUE(e == "factur-x.xml" || kMeldungen.count(e) == 1) << teil << ": " << e;
    }
    for (std::size_t stelle = 0; stelle < heil.size(); stelle += heil.size() / 64) {
        std::string kaputt = heil;
        kaputt.replace(stelle, std::min<std::size_t>(200, heil.size() - stelle),
                       rauschen(std::min<std::size_t>(200, heil.size() - stelle)));
        const std::string e = ergebnis(kaputt);
        EXPECT_TRUE(e == "factur-x.xml" || kMeldungen.count(e) == 1) << stelle << ": " << e;
    }
}

}  // namespace
}  // namespace tolvek::test
