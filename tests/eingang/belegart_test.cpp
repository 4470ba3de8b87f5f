// The document's kind, found before anything is placed, and the end of a run on a file that is
// no e-invoice.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eingang/belegart.h"
#include "eingang/eingang.h"
#include "lauf/renderlauf.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek::test {
namespace {

// One input with its expected kind; the same list drives both the detection test and the run test.
struct Fall {
    const char* name;
    std::string inhalt;
    Belegart art;
};

std::vector<Fall> faelle() {
    // A real UBL invoice with one item, reused inside several cases below.
    const std::string rechnung = Rechnung::mitposten(1).xml();
    // A BOM followed by each ASCII character and a NUL spells an invoice in UTF-16 LE; the case
    // expects keine, so such a file is not read as an invoice.
    std::string utf16{"\xFF\xFE", 2};
    for (const char c : std::string("<Invoice><cbc:ID>1</cbc:ID></Invoice>")) {
        utf16 += c;
        utf16 += '\0';
    }
    // Binary bytes after "stream", among them Ctrl-Z and NUL.
    static const char pdf[] =
        "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\n"
        "endobj\nstream\n\x01\x00<\x80\x1A<Invoice>";
    // The first start tag whose name is one of the known roots decides: tags inside comments,
    // instructions, DOCTYPE subsets and CDATA do not count, nor do end tags or names that merely
    // begin alike, and a tag or comment left open at the end gives keine.
    return {
        {"empty file", "", Belegart::keine},
        {"text", "Rechnung Nr. 17 vom 3. M\xC3\xA4rz\nBetrag: 11,90 EUR\n", Belegart::keine},
        {"a PDF's first bytes", std::string(pdf, sizeof pdf - 1), Belegart::keine},
        {"HTML", "<!DOCTYPE html>\n<html><body><p>Invoice</p></body></html>\n", Belegart::keine},
        {"another XML root", "<?xml version=\"1.0\"?>\n<Order><cbc:ID>1</cbc:ID></Order>\n",
         Belegart::keine},
        {"UTF-16 LE with BOM", utf16, Belegart::keine},
        {"a name that only begins alike", "<InvoiceList><Invoices/></InvoiceList>",
         Belegart::keine},
        {"a tag left open at the end", "<Invoic", Belegart::keine},
        {"UBL invoice", rechnung, Belegart::rechnung},
        {"prefixed invoice", "<ubl:Invoice xmlns:ubl=\"x\">", Belegart::rechnung},
        {"credit note", "<?xml version=\"1.0\"?>\r\n<CreditNote\r\n xmlns=\"y\">",
         Belegart::gutschrift},
        {"CII", "<rsm:CrossIndustryInvoice xmlns:rsm=\"z\">", Belegart::cii},
        {"envelope around an invoice",
         "<StandardBusinessDocument xmlns=\"urn:sbdh\"><StandardBusinessDocumentHeader>"
         "<HeaderVersion>1.0</HeaderVersion></StandardBusinessDocumentHeader>\n" +
             rechnung + "</StandardBusinessDocument>",
         Belegart::rechnung},
        {"a comment naming <CreditNote> before the root",
         "<?xml version=\"1.0\"?>\n<!-- a <CreditNote> follows\n-- not -->\n" + rechnung,
         Belegart::rechnung},
        {"instruction, DOCTYPE with subset, CDATA before the root",
         "<?xml-stylesheet href=\"<CreditNote>\"?>\n"
         "<!DOCTYPE x [\n<!ELEMENT CreditNote ANY>\n<!-- <CreditNote> -->\n]>\n"
         "<x><![CDATA[<CreditNote>]]></x>\n<rsm:CrossIndustryInvoice>",
         Belegart::cii},
        {"an end tag is no start tag", "</Invoice><CreditNote>", Belegart::gutschrift},
        {"a comment without its end", "<!-- <Invoice>", Belegart::keine},
        {"one long line of other tags and stray brackets",
         [] {
             // Just over 5 MiB (5u << 20 is 5,242,880 bytes) of other tags and stray brackets on
             // one line come before the Invoice start tag, which must still be found.
             std::string zeile;
             while (zeile.size() < (5u << 20)) {
                 zeile += "<a x=\"1\"><< b></a>";
             }
             return zeile + "<Invoice>";
         }(),
         Belegart::rechnung},
        {"a long comment over many lines",
         "<!--" + std::string(200000, '-') + "\n" + std::string(100000, '<') + "\n-->" + rechnung,
         Belegart::rechnung},
    };
}

TEST(Belegart, ErsterPassenderStarttag) {
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(belegart(f.inhalt), f.art);
    }
}

// A file that is no e-invoice ends the run before the first placement; nothing is written.
TEST(Belegart, KeineERechnungEndetVorDerErstenPlatzierung) {
    const std::string ordner = scratchordner();
    int n = 0;
    for (const Fall& f : faelle()) {
        // A PDF's first bytes make it a PDF, with messages of its own.
        if (f.art != Belegart::keine || istpdf(f.inhalt)) {
            continue;
        }
        SCOPED_TRACE(f.name);
        // Each case is written to its own numbered .xml file in the same folder.
        const Text pfad = schreibe(ordner, std::to_string(++n) + ".xml", f.inhalt);
        Aufzeichnung a;
        Hauptfelder felder;
        try {
            // rendere must throw; reaching the next line means it rendered, which fails the test.
            rendere(felder, pfad, false, a);
            ADD_FAILURE() << "rendered";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(),
                         "Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD oder "
                         "Factur-X).");
        }
        // The recording shows nothing was placed and no document was finished.
        EXPECT_TRUE(a.platzierungen().empty());
        EXPECT_EQ(a.abschluesse(), 0);
    }
    // Any file besides the .xml inputs would be output of a run, so the list must stay empty.
    std::vector<std::string> geschrieben;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        if (e.path().extension() != ".xml") {
            geschrieben.push_back(e.path().filename().string());
        }
    }
    EXPECT_EQ(geschrieben, std::vector<std::string>{});
}

// A file that cannot be read keeps its own error, which comes first.
TEST(Belegart, LesefehlerKommenZuerst) {
    const std::string ordner = scratchordner();
    struct Lesefall {
        Text pfad;
        const char* meldung;
    };
    // The missing file must give its own message; for the folder itself only the error type is
    // checked, not the wording.
    const std::vector<Lesefall> faelle = {
        {ordner + "/fehlt.xml", "Datei nicht gefunden"},
        {ordner, nullptr},
    };
    for (const Lesefall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        Aufzeichnung a;
        Hauptfelder felder;
        try {
            rendere(felder, f.pfad, false, a);
            ADD_FAILURE() << "rendered";
        } catch (const EInOutError& e) {
            if (f.meldung != nullptr) {
                EXPECT_STREQ(e.what(), f.meldung);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a read error: " << e.what();
        }
    }
}

// The file is read whole as bytes, Ctrl-Z and all, before its kind is found; only a regular
// file is read, so a name that is a FIFO cannot hang the run.
TEST(Belegart, DieBytesNurEinerGewoehnlichenDatei) {
    const std::string ordner = scratchordner();
    const std::string datei = ordner + "/cii.xml";
    // Written in binary so CR LF stays two bytes and the Ctrl-Z byte stays in; liesdatei must
    // return every one of them.
    std::ofstream(datei, std::ios::binary) << "<a>\r\n\x1a</a>";
    EXPECT_EQ(liesdatei(datei), Text("<a>\r\n\x1a</a>"));

    const std::string rohr = ordner + "/rohr.xml";
    // Opening a FIFO for reading blocks until a writer appears, so liesdatei is expected to refuse
    // it up front, with the same message it gives for a folder.
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    for (const std::string& pfad : {rohr, ordner}) {
        SCOPED_TRACE(pfad);
        try {
            liesdatei(pfad);
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
        }
    }
}

}  // namespace
}  // namespace tolvek::test
