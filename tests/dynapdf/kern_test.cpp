// The inside of dynapdf.dll: UTF-16 to UTF-8, and the update that gives a finished PDF our
// document information.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dynapdf/anlagen.h"
#include "platform/dynapdf/dokumentinfo.h"
#include "platform/dynapdf/dynapdf.h"
#include "platform/dynapdf/utf16.h"
#include "platform/dynapdf/zeiger.h"
#include "platform/dynapdf/zieldatei.h"
#include "tests/support/dateien.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/ordner.h"

namespace dynapdf {
namespace {

using tolvek::test::liesfallsda;

// A lone high or low surrogate becomes U+FFFD (EF BF BD); in the last case the first D83D is
// followed by another high surrogate, so only it is replaced and the second pairs with DE00 to
// give the four-byte form.
TEST(Utf8, ConvertsEveryRangeAndReplacesUnpairedSurrogates) {
    struct Fall {
        const char* name;
        std::u16string ein;
        std::string aus;
    };
    const Fall faelle[] = {
        {"empty", u"", ""},
        {"ASCII", u"Beleg-1", "Beleg-1"},
        {"two bytes", u"Müller Straße",
         "M\xC3\xBCller Stra\xC3\x9F"
         "e"},
        {"three bytes", u"€", "\xE2\x82\xAC"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
        {"low surrogate alone",
         u"\xDE00"
         u"b",
         "\xEF\xBF\xBD"
         "b"},
        {"two high surrogates", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(utf8(fall.ein), fall.aus);
    }
}

// The end of a PDF as cairo writes it; the real offsets do not matter to the update.
const std::string kEnde =
    "endobj\nxref\n0 14\n0000000000 65535 f \n"
    "trailer\n<< /Size 14\n   /Root 13 0 R\n   /Info 12 0 R\n>>\nstartxref\n6373\n%%EOF\n";

// The parentheses in the first field check escaping in /Producer; kInfo leaves quelle empty, which
// the first test relies on to see no source-name key.
const Dokumentinfo kInfo{"Tolvek Kavrin 1 (x)", "Tolvek Kavrin", "D:20261211120000+01'00'", ""};

TEST(Infonachtrag, AddsANewInfoObjectWithItsOwnXrefSection) {
    const std::uint64_t laenge = 7000;
    // laenge stands for the byte length of the file the update is appended to, so every offset in
    // the update is laenge plus a position inside nachtrag.
    const std::string nachtrag = infonachtrag(kEnde, laenge, kInfo);
    ASSERT_FALSE(nachtrag.empty());

    // The xref entry points at the object, startxref at the new xref section.
    const auto objekt = nachtrag.find("14 0 obj\n");
    ASSERT_NE(objekt, std::string::npos);
    // insert(0, 6, '0') pads the four-digit sum to the ten digits of an xref entry, e.g. an object
    // at position 0 gives 7000 and "0000007000"; this padding fits only while the sum has four
    // digits.
    EXPECT_NE(nachtrag.find("xref\n14 1\n" + std::to_string(laenge + objekt).insert(0, 6, '0') +
                            " 00000 n \n"),
              std::string::npos)
        << nachtrag;
    // find returns the first "xref\n", which must be the new section, and startxref has to point
    // exactly there.
    const auto xref = nachtrag.find("xref\n");
    EXPECT_NE(nachtrag.find("startxref\n" + std::to_string(laenge + xref) + "\n%%EOF\n"),
              std::string::npos);

    EXPECT_NE(nachtrag.find("/Producer (Tolvek Kavrin 1 \\(x\\))"), std::string::npos);
    EXPECT_NE(nachtrag.find("/CreationDate (D:20261211120000+01'00')"), std::string::npos);
    // Objects 0 to 13 exist, so the new object 14 raises /Size to 15; /Root is copied, /Prev links
    // to the old xref at 6373, and no /ID appears because the old trailer had none.
    EXPECT_NE(nachtrag.find("/Size 15\n"), std::string::npos);
    EXPECT_NE(nachtrag.find("/Root 13 0 R\n"), std::string::npos);
    EXPECT_NE(nachtrag.find("/Info 14 0 R\n"), std::string::npos);
    EXPECT_NE(nachtrag.find("/Prev 6373\n"), std::string::npos);
    EXPECT_EQ(nachtrag.find("/ID"), std::string::npos);
    EXPECT_EQ(nachtrag.find("/" DYNAPDF_INFO_SOURCENAME), std::string::npos);

    Dokumentinfo mitquelle = kInfo;
    mitquelle.quelle = "rechnung.xml";
    // With a source set, its key must be the last entry of the info dictionary, right before the
    // dictionary closes.
    const std::string mit = infonachtrag(kEnde, laenge, mitquelle);
    EXPECT_NE(mit.find("/" DYNAPDF_INFO_SOURCENAME " (rechnung.xml)\n>>\nendobj\n"),
              std::string::npos)
        << mit;
}

// The recorded name must come back from a reader byte for byte, whatever the file system gave.
TEST(Textstring, KeepsEveryByteInTheFormReadersShow) {
    struct Fall {
        const char* name;
        std::string ein;
        std::string aus;
    };
    const Fall faelle[] = {
        {"ASCII", "rechnung.xml", "(rechnung.xml)"},
        {"parentheses and backslash", "a(1)\\b.xml", "(a\\(1\\)\\\\b.xml)"},
        {"two-byte UTF-8", "M\xC3\xBCller.xml", "<FEFF004D00FC006C006C00650072002E0078006D006C>"},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80.xml", "<FEFFD83DDE00002E0078006D006C>"},
        {"a line end", "a\nb", "<FEFF0061000A0062>"},
        {"Latin-1", "M\xFCller", "<4DFC6C6C6572>"},
        {"overlong slash", "\xC0\xAF", "<C0AF>"},
        {"encoded surrogate", "\xED\xA0\x80", "<EDA080>"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "<F4908080>"},
        {"sequence cut off", "a\xE2\x82", "<61E282>"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(textstring(fall.ein), fall.aus);
    }
}

TEST(Infonachtrag, KeepsTheIdAndGivesNothingForAnEndItCannotRead) {
    std::string mitid = kEnde;
    // An /ID in the old trailer must be carried over unchanged into the new one.
    mitid.insert(mitid.find(">>\nstartxref"), "   /ID [<0A1B> <0A1B>]\n");
    EXPECT_NE(infonachtrag(mitid, 7000, kInfo).find("/ID [<0A1B> <0A1B>]\n"), std::string::npos);

    struct Fall {
        const char* name;
        std::string ende;
    };
    const Fall faelle[] = {
        {"no startxref", kEnde.substr(0, kEnde.find("startxref"))},
        {"no trailer", "xref\n0 1\n0000000000 65535 f \nstartxref\n6373\n%%EOF\n"},
        {"no /Root", "trailer\n<< /Size 14\n>>\nstartxref\n6373\n%%EOF\n"},
        {"no /Size", "trailer\n<< /Root 13 0 R\n>>\nstartxref\n6373\n%%EOF\n"},
        {"startxref without a number", "trailer\n<< /Size 14 /Root 1 0 R >>\nstartxref\n%%EOF\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every trailer that lacks a needed part yields an empty string, never a partial update.
        EXPECT_EQ(infonachtrag(fall.ende, 7000, kInfo), "");
    }
}

// The catalog is found through the classic cross-reference table, in whichever subsection
// holds it; a table that is not there or an entry that is free gives nothing, so the files are
// never attached to a guess.
TEST(Katalog, FoundThroughTheCrossReferenceTable) {
    const std::string objekte = "%PDF-1.5\n1 0 obj\n<< /Type /Pages >>\nendobj\n";
    const std::string katalog = "7 0 obj\n<< /Type /Catalog\n   /Pages 1 0 R\n>>\nendobj\n";
    // Each entry is the 20-byte xref line: ten-digit offset, generation 00000, type and space plus
    // newline, e.g. eintrag(45, 'n') gives "0000000045 00000 n \n".
    const auto eintrag = [](std::size_t stelle, char art) {
        char zeile[32];
        std::snprintf(zeile, sizeof zeile, "%010zu 00000 %c \n", stelle, art);
        return std::string(zeile);
    };
    struct Fall {
        const char* name;
        std::function<std::string(std::size_t katalogstelle)> xref;
        std::string erwartet;
    };
    const std::string gefunden = "<< /Type /Catalog\n   /Pages 1 0 R\n>>";
    // "0 8" covers objects 0 to 7, so the catalog is the eighth line; "6 2" starts at 6, so object
    // 7 is its second line; a free entry fails despite the right offset; "0 2" covers only objects
    // 0 and 1; a stream has no xref keyword at all.
    const std::vector<Fall> faelle = {
        {"one subsection",
         [&](std::size_t k) {
             std::string x = "xref\n0 8\n" + eintrag(0, 'f');
             for (int i = 1; i < 7; ++i) {
                 x += eintrag(9, 'n');
             }
             return x + eintrag(k, 'n');
         },
         gefunden},
        {"in the second subsection",
         [&](std::size_t k) {
             return "xref\n0 2\n" + eintrag(0, 'f') + eintrag(9, 'n') + "6 2\n" + eintrag(9, 'n') +
                    eintrag(k, 'n');
         },
         gefunden},
        {"free entry", [&](std::size_t k) { return "xref\n7 1\n" + eintrag(k, 'f'); }, ""},
        {"not in the table",
         [&](std::size_t k) { return "xref\n0 2\n" + eintrag(k, 'n') + eintrag(k, 'n'); }, ""},
        {"a cross-reference stream", [&](std::size_t) { return std::string("9 0 obj\n<<>>"); }, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Datei datei(std::tmpfile());
        ASSERT_TRUE(datei);
        const std::string inhalt = objekte + katalog;
        // The catalog starts right after objekte, so its offset is objekte.size(); the table
        // begins at inhalt.size(), the position handed to katalog.
        const std::string pdf = inhalt + fall.xref(objekte.size());
        ASSERT_EQ(std::fwrite(pdf.data(), 1, pdf.size(), datei.get()), pdf.size());
        // Expected is the dictionary alone, without the "7 0 obj" header or endobj.
        EXPECT_EQ(dynapdf::katalog(datei.get(), inhalt.size(), 7), fall.erwartet);
    }
}

TEST(Pdfname, EscapesDelimitersAndBytesOutsidePrintableAscii) {
    // Delimiters, spaces, '#' itself and every byte from 0x80 up become #XX with two hex digits,
    // e.g. "/" gives #2F and ä gives #C3#A4.
    EXPECT_EQ(pdfname("application/pdf"), "/application#2Fpdf");
    EXPECT_EQ(pdfname("text/csv; charset=utf-8"), "/text#2Fcsv;#20charset=utf-8");
    EXPECT_EQ(pdfname("a#b(c)\xC3\xA4"), "/a#23b#28c#29#C3#A4");
    EXPECT_EQ(textstring(u"a\u00e4"), "<FEFF006100E4>");
    // In this byte form 'a' and ')' keep their codes 61 and 29 while ä comes out as 5F; the hex
    // form needs no escaping of ')'.
    EXPECT_EQ(bytestring(u"a\u00e4)"), "<615F29>");
}

TEST(Schreibeersetzend, TheTargetIsEitherTheWholeNewFileOrUntouched) {
    // 200000 bytes lie well past the 64 KiB limit, so the disk-full cases fail partway through
    // writing.
    const std::string neu(200000, 'n');
    using Vorbereitung = std::function<void(const std::string& ziel)>;
    const Vorbereitung nichts = [](const std::string&) {};
    const Vorbereitung altedatei = [](const std::string& ziel) { std::ofstream(ziel) << "alt"; };
    const Vorbereitung ordnerstattdatei = [](const std::string& ziel) {
        std::filesystem::create_directory(ziel);
    };
    struct Fall {
        const char* name;
        std::string ziel;
        Vorbereitung vorbereitung;
        bool plattevoll;  // no file may grow past 64 KiB
        bool erfolg;
    };
    const Fall faelle[] = {
        {"new file", "Beleg.pdf", nichts, false, true},
        {"replaces an old file", "Beleg.pdf", altedatei, false, true},
        {"missing folder", "fehlt/Beleg.pdf", nichts, false, false},
        {"target is a folder", "Beleg.pdf", ordnerstattdatei, false, false},
        {"disk full", "Beleg.pdf", nichts, true, false},
        {"disk full, the old file stays", "Beleg.pdf", altedatei, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tolvek::test::Tempordner ordner;
        const std::string ziel = ordner / fall.ziel;
        fall.vorbereitung(ziel);
        // Folder names and old content are taken before the call, so a failed write can be checked
        // to leave both exactly as they were.
        const auto vorher = ordner.namen();
        const std::string alt = liesfallsda(ziel);

        Datei quelle(std::tmpfile());
        ASSERT_EQ(std::fwrite(neu.data(), 1, neu.size(), quelle.get()), neu.size());
        ASSERT_EQ(std::fflush(quelle.get()), 0);  // the limit is for the target alone
        bool ergebnis = false;
        if (fall.plattevoll) {
            // The limit object exists only inside this block, around the one call that must hit
            // it.
            tolvek::test::Dateigrenze grenze(64 * 1024);
            ergebnis = schreibeersetzend(quelle.get(), ziel);
        } else {
            ergebnis = schreibeersetzend(quelle.get(), ziel);
        }
        EXPECT_EQ(ergebnis, fall.erfolg);
        if (fall.erfolg) {
            EXPECT_EQ(liesfallsda(ziel), neu);
            // On success the folder holds only the target, so no temporary file remains beside it.
            EXPECT_EQ(ordner.namen(), std::set<std::string>{"Beleg.pdf"});
        } else {
            EXPECT_EQ(liesfallsda(ziel), alt);
            EXPECT_EQ(ordner.namen(), vorher);
        }
    }
}

}  // namespace
}  // namespace dynapdf
