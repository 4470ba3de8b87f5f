// The block search: the file read from its start (getdata) and the same searches answered from
// memory (Blocksuche) must give the same block for every input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "text/blocksuche.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek {
namespace {

using namespace std::string_literals;
using test::fixture;
using test::Tempordner;

// Checks blocknr 1, 2, ... against bloecke with both searches, also blocknr 0 and below (as 1),
// and asks the cached search once in rising and once in falling order.
void pruefebloecke(const std::string& pfad, const Text& open, const Text& close,
                   const std::vector<Text>& bloecke) {
    // The file is read once into memory for the cached searches, while the pure getdata reads the
    // file itself on every call.
    const Text inhalt = liesdatei(pfad);
    // This object is asked only in rising order; abwaerts is a separate object, so the falling run
    // starts from a fresh cache and not from one the rising queries filled.
    const Blocksuche aufwaerts(inhalt);
    for (std::size_t i = 0; i < bloecke.size(); ++i) {
        // blocknr counts from 1, so bloecke[0] is block 1; because every expected list ends with
        // "", the number one past the last block is checked to give empty.
        const auto nr = static_cast<int32_t>(i + 1);
        SCOPED_TRACE("blocknr " + std::to_string(nr));
        EXPECT_EQ(getdata(pfad, nr, open, close), bloecke[i]);
        EXPECT_EQ(aufwaerts.getdata(nr, open, close), bloecke[i]);
    }
    const Blocksuche abwaerts(inhalt);
    // i-- > 0 tests before it decrements, so with 3 blocks i takes 2, 1, 0 and the unsigned
    // counter never wraps.
    for (std::size_t i = bloecke.size(); i-- > 0;) {
        EXPECT_EQ(abwaerts.getdata(static_cast<int32_t>(i + 1), open, close), bloecke[i])
            << "falling order, blocknr " << i + 1;
    }
    // The search that writes the lines into the text's own bytes answers alike.
    Text umgeschrieben = inhalt;
    // The copy is needed because the in-place search changes the bytes it is given and inhalt is
    // const.
    const Blocksuche anort(umgeschrieben, Blocksuche::Anort{});
    for (std::size_t i = 0; i < bloecke.size(); ++i) {
        EXPECT_EQ(anort.getdata(static_cast<int32_t>(i + 1), open, close), bloecke[i])
            << "in place, blocknr " << i + 1;
    }
    // The in-place search must work in the caller's text, not in storage of its own.
    EXPECT_FALSE(anort.eigenerspeicher());
    // bloecke[0] is read only when the list has an entry.
    if (!bloecke.empty()) {
        // Block numbers 0 and below must answer as block 1, both from the file and from the
        // already filled falling-order cache.
        for (int32_t nr : {0, -3}) {
            EXPECT_EQ(getdata(pfad, nr, open, close), bloecke[0]) << "blocknr " << nr;
            EXPECT_EQ(abwaerts.getdata(nr, open, close), bloecke[0]) << "blocknr " << nr;
        }
    }
}

// close defaults to open; since it is declared after open, its initializer sees the value open was
// given.
struct Fall {
    const char* name;
    std::string inhalt;
    Text open;
    std::vector<Text> bloecke;  // for blocknr 1, 2, ...
    Text close = open;
};

// Each bloecke list ends with "" for the number after the last block. The expectations show the
// rules: the lines of a block are joined without their line ends, a later opening tag on another
// line drops what came before it, and without a closing tag the block runs to the end of the file.
const Fall FAELLE[] = {
    // The reading order as such.
    {"one element per line",
     "  <cac:InvoiceLine>\r\n    <cbc:ID>1</cbc:ID>\r\n  </cac:InvoiceLine>\r\n"
     "  <cac:InvoiceLine>\r\n    <cbc:ID>2</cbc:ID>\r\n  </cac:InvoiceLine>\r\n",
     "cac:InvoiceLine",
     {"    <cbc:ID>1</cbc:ID>  ", "    <cbc:ID>2</cbc:ID>  ", ""}},
    {"closing tag in front of the opening tag",
     "</cbc:Note> x <cbc:Note>y\nz</cbc:Note>\n",
     "cbc:Note",
     {"", "z", ""}},
    {"closing tag before any opening tag",
     "  foo</cbc:Note>\n<cbc:Note>x</cbc:Note>",
     "cbc:Note",
     {"  foo", "x", ""}},
    {"first opening tag of a line counts",
     "<cbc:Note>x<cbc:Note>y\nz</cbc:Note>\n",
     "cbc:Note",
     {"x<cbc:Note>yz", ""}},
    {"later opening tag starts afresh",
     "<cbc:Note>a\n<cbc:Note>b\nc</cbc:Note>\n",
     "cbc:Note",
     {"bc", ""}},
    {"opening tag without closing tag", "<cbc:Note>a\nb\n  c", "cbc:Note", {"ab  c", ""}},
    {"neither tag", "<a>b</a>\n", "cbc:Note", {"", ""}},
    {"value over two lines",
     "<cbc:Note>Zeile eins\r\n  Zeile zwei</cbc:Note>\r\n",
     "cbc:Note",
     {"Zeile eins  Zeile zwei", ""}},
    {"empty file", "", "cbc:ID", {"", ""}},
    {"empty element", "<cbc:ID></cbc:ID>\n<cbc:ID>2</cbc:ID>", "cbc:ID", {"", "2", ""}},
    {"a piece counts once however many closing tags it holds",
     "<cbc:ID>1</cbc:ID> x </cbc:ID>\n<cbc:ID>2</cbc:ID>",
     "cbc:ID",
     {"1", "2", ""}},
    {"different closing name", "<x:A>1</x:B>\n<x:A>2</x:B>", "x:A", {"1", "2", ""}, "x:B"},
    {"case matters", "<cbc:id>1</cbc:id>\n<cbc:ID>2</cbc:ID>", "cbc:ID", {"2", ""}},

    // Line ends: an LF alone ends a line too.
    {"LF-only line ends",
     "  <cac:InvoiceLine>\n    <cbc:ID>1</cbc:ID>\n  </cac:InvoiceLine>\n"
     "  <cac:InvoiceLine>\n    <cbc:ID>2</cbc:ID>\n  </cac:InvoiceLine>\n",
     "cac:InvoiceLine",
     {"    <cbc:ID>1</cbc:ID>  ", "    <cbc:ID>2</cbc:ID>  ", ""}},

    // Tag boundaries: "> <" splits a line, the blanks go with the next piece.
    {"two blocks on one line, a third on the next",
     "<cbc:Note>A</cbc:Note><cbc:Note>B</cbc:Note>\r\n<cbc:Note>C</cbc:Note>\r\n",
     "cbc:Note",
     {"A", "B", "C", ""}},
    {"a line closes one block and opens the next",
     "<cac:InvoiceLine>\n  <cbc:ID>1</cbc:ID>\n</cac:InvoiceLine><cac:InvoiceLine>\n"
     "  <cbc:ID>2</cbc:ID>\n</cac:InvoiceLine>\n",
     "cac:InvoiceLine",
     {"  <cbc:ID>1</cbc:ID>", "  <cbc:ID>2</cbc:ID>", ""}},
    {"block of a split line keeps its bytes",
     "<cac:X>  <cbc:ID>1</cbc:ID>\t<cbc:ID>2</cbc:ID> </cac:X>",
     "cac:X",
     {"  <cbc:ID>1</cbc:ID>\t<cbc:ID>2</cbc:ID> ", ""}},
    {"blocks inside a split line",
     "<cac:X>  <cbc:ID>1</cbc:ID>\t<cbc:ID>2</cbc:ID> </cac:X>",
     "cbc:ID",
     {"1", "2", ""}},
    {"text between the tags keeps the line whole",
     "<cbc:Note>x</cbc:Note> y <cbc:Note>z</cbc:Note>",
     "cbc:Note",
     {"x", ""}},

    // Comments are no content.
    {"commented-out element",
     "<!-- <cbc:ID>alt</cbc:ID> -->\r\n<cbc:ID>neu</cbc:ID>\r\n",
     "cbc:ID",
     {"neu", ""}},
    {"comment inside a value",
     "<cbc:Note>Hallo<!-- weg --> Welt</cbc:Note>",
     "cbc:Note",
     {"Hallo Welt", ""}},
    {"comment over two lines inside a value",
     "<cbc:Note>eins<!-- a\r\nb -->zwei</cbc:Note>\r\n",
     "cbc:Note",
     {"einszwei", ""}},
    {"closing tag in a comment is not counted",
     "<cbc:ID>1</cbc:ID>\n<!--\n<cbc:ID>x</cbc:ID>\n-->\n<cbc:ID>2</cbc:ID>\n",
     "cbc:ID",
     {"1", "2", ""}},
    {"comment without end runs to the end of the file",
     "<cbc:ID>1</cbc:ID>\n<!-- offen\n<cbc:ID>2</cbc:ID>\n",
     "cbc:ID",
     {"1", ""}},
    {"comment between two tags",
     "<cbc:Note>A</cbc:Note> <!-- x --> <cbc:Note>B</cbc:Note>",
     "cbc:Note",
     {"A", "B", ""}},
    {"<!--> opens a comment that --> ends",
     "<!-->\n<cbc:ID>1</cbc:ID>\n-->\n<cbc:ID>2</cbc:ID>",
     "cbc:ID",
     {"2", ""}},

    // Attributes do not hide an element.
    {"opening tag with attributes",
     "  <cbc:Note languageID=\"de\">Hallo</cbc:Note>\r\n  <cbc:Note>Welt</cbc:Note>\r\n",
     "cbc:Note",
     {"Hallo", "Welt", ""}},
    {"block whose opening tag has attributes",
     "<cac:InvoiceLine id=\"1\">\r\n  <cbc:ID>1</cbc:ID>\r\n</cac:InvoiceLine>\r\n",
     "cac:InvoiceLine",
     {"  <cbc:ID>1</cbc:ID>", ""}},
    {"tab in front of an attribute",
     "<cbc:Note\tlanguageID=\"de\">T</cbc:Note>",
     "cbc:Note",
     {"T", ""}},
    {"self-closing elements are invisible",
     "<cbc:Note/>\n<cbc:Note languageID=\"de\"/>\n<cbc:Note />\n<cbc:Note>x</cbc:Note>\n",
     "cbc:Note",
     {"x", ""}},
    {"self-closing element opens no block",
     "<cbc:Note a=\"1\"/>abc\ndef</cbc:Note>",
     "cbc:Note",
     {"def", ""}},
    {"no match on a longer name",
     "<cbc:IDx>a</cbc:IDx>\n<cbc:ID>b</cbc:ID>\n",
     "cbc:ID",
     {"b", ""}},
    {"attribute text in the name",
     "  <cbc:InvoicedQuantity unitCode=\"H87\">5</cbc:InvoicedQuantity>\n"
     "  <cbc:InvoicedQuantity unitCode=\"C62\" unitCodeListID=\"UNECERec20\">7"
     "</cbc:InvoicedQuantity>\n",
     "cbc:InvoicedQuantity unitCode=\"C62\"",
     {"  <cbc:InvoicedQuantity unitCode=\"H87\">5", "7", ""},
     "cbc:InvoicedQuantity"},
    // Comments go in one pass: what their removal joins is text.
    {"a comment whose removal leaves the start of another",
     "<cbc:Note>a<!<!-- x -->--b-->c</cbc:Note>\r\n<cbc:Note>d</cbc:Note>",
     "cbc:Note",
     {"a<!--b-->c", "d", ""}},
};

// n gives each case its own file, fall1.xml, fall2.xml and so on, in one folder.
TEST(Blocksuche, Cases) {
    Tempordner ordner;
    int n = 0;
    for (const Fall& f : FAELLE) {
        SCOPED_TRACE(f.name);
        // A file of its own per case, so no cache can answer from an earlier one.
        pruefebloecke(ordner.schreibe("fall" + std::to_string(++n) + ".xml", f.inhalt), f.open,
                      f.close, f.bloecke);
    }
}

TEST(Blocksuche, LineEndsAndMinified) {
    // The first cbc:ID is the invoice's own, then the two line IDs follow; the same lists must
    // hold for CR LF, CR and LF files.
    const std::vector<Text> ids = {"R-1", "1", "2", ""};
    const std::vector<Text> zeilen = {"    <cbc:ID>1</cbc:ID>  ", "    <cbc:ID>2</cbc:ID>  ", ""};
    for (const char* name : {"zeilen_crlf.xml", "zeilen_cr.xml", "zeilen_lf.xml"}) {
        SCOPED_TRACE(name);
        pruefebloecke(fixture(std::string("text/") + name), "cbc:ID", "cbc:ID", ids);
        pruefebloecke(fixture(std::string("text/") + name), "cac:InvoiceLine", "cac:InvoiceLine",
                      zeilen);
        // The whole invoice element holds both line blocks with their inner text joined, as the
        // expected string spells out.
        pruefebloecke(
            fixture(std::string("text/") + name), "ubl:Invoice", "ubl:Invoice",
            {"  <cbc:ID>R-1</cbc:ID>  <cac:InvoiceLine>" + zeilen[0] +
                 "</cac:InvoiceLine>  <cac:InvoiceLine>" + zeilen[1] + "</cac:InvoiceLine>",
             ""});
    }
    // The trace stays active to the end of the test, so both minified checks carry it.
    SCOPED_TRACE("minified");
    pruefebloecke(fixture("text/minified.xml"), "cbc:ID", "cbc:ID", ids);
    pruefebloecke(fixture("text/minified.xml"), "cac:InvoiceLine", "cac:InvoiceLine",
                  {"<cbc:ID>1</cbc:ID>", "<cbc:ID>2</cbc:ID>", ""});
}

TEST(Blocksuche, Comments) {
    const std::string pfad = fixture("text/kommentare.xml");
    pruefebloecke(pfad, "cbc:ID", "cbc:ID", {"R-2", "1", "2", ""});
    pruefebloecke(pfad, "cbc:Note", "cbc:Note", {"Hallo Welt", "x", ""});
    pruefebloecke(
        pfad, "cac:InvoiceLine", "cac:InvoiceLine",
        {"    <cbc:ID>1</cbc:ID>  ", "    <cbc:ID>2</cbc:ID><cbc:Note>x</cbc:Note>  ", ""});
}

// The "s" literal keeps the NUL inside the expected value; a plain C string would end the text at
// it.
TEST(Blocksuche, CtrlZNulAndUtf16) {
    pruefebloecke(fixture("text/ctrlz.xml"), "cbc:ID", "cbc:ID", {"1", ""});
    pruefebloecke(fixture("text/ctrlz.xml"), "cbc:Note", "cbc:Note", {"vor", ""});
    pruefebloecke(fixture("text/nul.xml"), "cbc:Note", "cbc:Note", {"a\0b"s, ""});
    pruefebloecke(fixture("text/nul.xml"), "cbc:ID", "cbc:ID", {"7", ""});
    // No tag text matches UTF-16 bytes.
    for (const char* tag : {"cbc:ID", "cac:InvoiceLine", "ubl:Invoice"}) {
        SCOPED_TRACE(tag);
        pruefebloecke(fixture("text/utf16.xml"), tag, tag, {"", ""});
    }
}

// Passes only when getdata throws EInOutError with this code and message; reaching ADD_FAILURE
// means nothing was thrown, and an exception of another type leaves the test as an error.
void erwartefehler(const std::string& pfad, int code, const char* meldung) {
    try {
        getdata(pfad, 1, "cbc:ID", "cbc:ID");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_STREQ(e.what(), meldung);
    }
}

// A text over several lines keeps them as LFs, whatever line ends the file has; a blank line
// stays an empty row, a comment between lines leaves its line ending, and a block that starts
// afresh at a later opening tag has no LF of the block before.
TEST(Blocksuche, ZeilenImBlock) {
    // The sample is written with CR LF and turned into each line end below.
    const std::string terms =
        "<cac:PaymentTerms>\r\n  <cbc:Note>#SKONTO#TAGE=7#PROZENT=2.00#\r\n"
        "#SKONTO#TAGE=14#PROZENT=1.00#\r\n\r\nZweiter Absatz <!-- x\r\n y -->Ende\r\n"
        "</cbc:Note>\r\n</cac:PaymentTerms>\r\n";
    for (const char* ende : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(std::string(ende) == "\r" ? "CR" : std::string(ende) == "\n" ? "LF" : "CR LF");
        std::string inhalt = terms;
        // The search goes on after the inserted ending, so a one-byte "\n" or "\r" is stepped over
        // by 1 and "\r\n" by 2, and no ending is replaced twice.
        for (std::size_t i = inhalt.find("\r\n"); i != std::string::npos;
             i = inhalt.find("\r\n", i + std::string(ende).size())) {
            inhalt.replace(i, 2, ende);
        }
        const Blocksuche suche(inhalt);
        // The blank line comes out as two LFs in a row, and the comment is dropped in the middle
        // of its line.
        EXPECT_EQ(suche.getdatamitzeilen(1, "cbc:Note", "cbc:Note"),
                  "#SKONTO#TAGE=7#PROZENT=2.00#\n#SKONTO#TAGE=14#PROZENT=1.00#\n\n"
                  "Zweiter Absatz \nEnde\n");
        Text umgeschrieben = inhalt;
        EXPECT_EQ(Blocksuche(umgeschrieben, Blocksuche::Anort{})
                      .getdatamitzeilen(1, "cbc:Note", "cbc:Note"),
                  suche.getdatamitzeilen(1, "cbc:Note", "cbc:Note"));
        // The outer block starts with the LF after its opening tag and keeps the inner tags as
        // they are.
        EXPECT_EQ(suche.getdatamitzeilen(1, "cac:PaymentTerms", "cac:PaymentTerms"),
                  "\n  <cbc:Note>#SKONTO#TAGE=7#PROZENT=2.00#\n#SKONTO#TAGE=14#PROZENT=1.00#\n\n"
                  "Zweiter Absatz \nEnde\n</cbc:Note>\n");
        // The line search itself is unchanged.
        EXPECT_EQ(suche.getdata(1, "cbc:Note", "cbc:Note"),
                  "#SKONTO#TAGE=7#PROZENT=2.00##SKONTO#TAGE=14#PROZENT=1.00#Zweiter Absatz Ende");
    }
    // The first opening tag has no closing tag before the second, so block 1 starts afresh at the
    // second tag and drops "alt" with its line end.
    const std::string_view text =
        "<cbc:Note>alt\n<cbc:Note>eins\nzwei</cbc:Note>\n<cbc:Note>drei</cbc:Note>\n";
    const Blocksuche suche(text);
    EXPECT_EQ(suche.getdatamitzeilen(1, "cbc:Note", "cbc:Note"), "eins\nzwei");
    EXPECT_EQ(suche.getdatamitzeilen(2, "cbc:Note", "cbc:Note"), "drei");
}

TEST(Blocksuche, FileErrors) {
    Tempordner ordner;
    // A missing file must give code 2, and a folder given as the file code 5.
    erwartefehler(ordner.pfad() + "/fehlt.xml", 2, "Datei nicht gefunden");
    erwartefehler(ordner.pfad(), 5, "Dateizugriff verweigert");
}

TEST(Blocksuche, ClosesTheFile) {
    // The count of open descriptors must be the same after a found block, a missing element and a
    // whole read, so no path leaves the file open.
    const std::size_t vorher = test::offenedeskriptoren();
    getdata(fixture("text/zeilen_lf.xml"), 2, "cbc:ID", "cbc:ID");
    getdata(fixture("text/zeilen_lf.xml"), 1, "cbc:Fehlt", "cbc:Fehlt");
    liesdatei(fixture("text/zeilen_lf.xml"));
    EXPECT_EQ(test::offenedeskriptoren(), vorher);
}

// Both searches over the sample e-invoices: the element names the layout asks for, and
// occurrence numbers from 0 to beyond the last.
TEST(Blocksuche, PureAndCachedAgreeOnTheCorpus) {
    // An empty corpus fails the test so that it cannot pass without checking anything.
    const std::vector<std::string> dateien = test::xmldateien(TOLVEK_CORPUS_DIR);
    if (dateien.empty()) {
        FAIL() << "corpus not found at " << TOLVEK_CORPUS_DIR;
    }
    const Text namen[] = {"cbc:ID",
                          "cbc:Note",
                          "cac:AccountingSupplierParty",
                          "cac:PartyTaxScheme",
                          "cbc:CompanyID",
                          "cac:InvoiceLine",
                          "cac:PaymentTerms",
                          "cbc:LineExtensionAmount currencyID=\"EUR\""};
    for (const std::string& datei : dateien) {
        SCOPED_TRACE(datei);
        const Text inhalt = liesdatei(datei);
        const Blocksuche suche(inhalt);
        for (const Text& open : namen) {
            // The closing name is the opening name up to its first blank, so the attribute text is
            // dropped from the LineExtensionAmount name. For a name without a blank, find gives
            // npos and substr keeps the whole name.
            const Text close = open.substr(0, open.find(' '));
            for (int32_t nr : {0, 1, 2, 5}) {
                SCOPED_TRACE(open + " " + std::to_string(nr));
                const Text block = getdata(datei, nr, open, close);
                // ASSERT ends the whole test at the first disagreement, so one mismatch is
                // reported and not repeated for every file after it.
                ASSERT_EQ(suche.getdata(nr, open, close), block);
                // Keeping the line ends adds LFs and nothing else.
                Text mitzeilen = suche.getdatamitzeilen(nr, open, close);
                // std::erase removes every LF, which must leave exactly the block the line search
                // gives.
                std::erase(mitzeilen, '\n');
                ASSERT_EQ(mitzeilen, block);
            }
        }
    }
}

// Every invoice line of every sample is found by counting blocknr up, and nothing more.
TEST(Blocksuche, FindsEveryInvoiceLineOfTheCorpus) {
    const std::vector<std::string> dateien = test::xmldateien(TOLVEK_CORPUS_DIR);
    if (dateien.empty()) {
        FAIL() << "corpus not found at " << TOLVEK_CORPUS_DIR;
    }
    for (const std::string& datei : dateien) {
        SCOPED_TRACE(datei);
        const std::string inhalt = test::lies(datei);
        std::size_t erwartet = 0;
        // Only opening tags without attributes are counted, and the search resumes one byte after
        // each hit.
        for (std::size_t i = inhalt.find("<cac:InvoiceLine>"); i != std::string::npos;
             i = inhalt.find("<cac:InvoiceLine>", i + 1)) {
            ++erwartet;
        }
        const Blocksuche suche(inhalt);
        std::size_t gefunden = 0;
        // Counting stops at the first empty block; each block found must hold an InvoicedQuantity
        // element.
        for (int32_t nr = 1;; ++nr) {
            const Text block = suche.getdata(nr, "cac:InvoiceLine", "cac:InvoiceLine");
            if (block.empty()) {
                break;
            }
            EXPECT_NE(block.find("<cbc:InvoicedQuantity"), Text::npos) << "blocknr " << nr;
            ++gefunden;
        }
        EXPECT_GT(gefunden, 0u);
        EXPECT_EQ(gefunden, erwartet);
    }
}

}  // namespace
}  // namespace tolvek
