// dynapdf.dll through its C interface: the exports, the stages of a document and which calls
// each stage refuses, and writing the file (never a partial file under the final name).

#include "platform/dynapdf/dynapdf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/dateien.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/dateirechte.h"
#include "tests/support/ordner.h"

namespace {

using tolvek::test::Dateigrenze;
using tolvek::test::liesfallsda;
using tolvek::test::Tempordner;

// Lists the symbols the library defines in its dynamic table and compares them, sorted, with the
// names below. Any extra export or any missing one fails the test.
TEST(DynapdfExports, ExactlyTheFourteenFunctions) {
    // The -D and --defined-only flags limit nm to the dynamic symbols the library itself defines,
    // leaving out what it only imports.
    const std::string befehl = std::string(NM) + " -D --defined-only '" + DYNAPDF_DATEI + "'";
    FILE* nm = popen(befehl.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::vector<std::string> namen;
    std::array<char, 512> zeile{};
    while (fgets(zeile.data(), zeile.size(), nm) != nullptr) {
        std::istringstream felder(zeile.data());
        std::string adresse, art, name;
        // Each nm line reads address, type, name. The name is the third whitespace-separated
        // field, so a line with fewer fields adds an empty name, and the comparison then fails.
        felder >> adresse >> art >> name;
        namen.push_back(name);
    }
    // A failing nm gives a nonzero pclose status, so the test stops here instead of comparing an
    // empty or cut-off list.
    ASSERT_EQ(pclose(nm), 0);
    // Sorting makes nm's output order irrelevant; the expected list is already in sorted order.
    std::sort(namen.begin(), namen.end());
    const std::vector<std::string> erwartet = {
        "pdfAppend",        "pdfCloseFile",      "pdfCreateNewPDFA",   "pdfDeletePDF",
        "pdfEmbedFileW",    "pdfEndPage",        "pdfFillMask",        "pdfFillRect",
        "pdfHaveOpenDoc",   "pdfNewPDF",         "pdfOpenOutputFileA", "pdfSetFontW",
        "pdfSetPageFormat", "pdfSetSourceNameA", "pdfWriteTextW",
    };
    EXPECT_EQ(namen, erwartet);
}

// One instance for a test, deleted afterwards.
class Dynapdf : public testing::Test {
  protected:
    // Each test gets a fresh instance, which the destructor deletes. A test that deletes it
    // earlier sets pdf_ to nullptr, and pdfDeletePDF(nullptr) only returns 0, as the null test
    // checks.
    Dynapdf() : pdf_(pdfNewPDF()) {}
    ~Dynapdf() override { pdfDeletePDF(pdf_); }

    // A document with one page and a font, ready for texts.
    void seitemitschrift() {
        // These are ASSERTs inside a void helper, so a failure ends only this helper. The test
        // that called it goes on to its next line.
        ASSERT_NE(pdfCreateNewPDFA(pdf_, ""), 0);
        ASSERT_NE(pdfAppend(pdf_), 0);
        ASSERT_NE(pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 2), 0);
        ASSERT_NE(pdfWriteTextW(pdf_, 100, 700, u"Rechnung"), 0);
    }

    // Owned by the fixture from construction to destruction.
    dynapdf_instance* pdf_;
};

// A call and the result it must give at that point of a sequence.
struct Schritt {
    const char* name;
    // Takes only the instance, so the fixed-argument lambdas below can be listed as the steps of a
    // sequence.
    std::function<int32_t(dynapdf_instance*)> aufruf;
    // True when the call must return nonzero. Calls such as pdfSetFontW return a number rather
    // than 1, so only zero versus nonzero is compared.
    bool erfolg;
};

const auto create = [](dynapdf_instance* p) { return pdfCreateNewPDFA(p, ""); };
const auto append = [](dynapdf_instance* p) { return pdfAppend(p); };
const auto endpage = [](dynapdf_instance* p) { return pdfEndPage(p); };
const auto offen = [](dynapdf_instance* p) { return pdfHaveOpenDoc(p); };
const auto arial = [](dynapdf_instance* p) { return pdfSetFontW(p, u"Arial", 1280, 8, -1, 2); };
const auto text = [](dynapdf_instance* p) { return pdfWriteTextW(p, 10, 10, u"Text"); };
const auto format = [](dynapdf_instance* p) { return pdfSetPageFormat(p, 1); };
// The relative name "x.pdf" is used only where the call must fail, in the stage with no document,
// so nothing is written to the working folder.
const auto ausgabe = [](dynapdf_instance* p) { return pdfOpenOutputFileA(p, "x.pdf"); };
const auto close = [](dynapdf_instance* p) { return pdfCloseFile(p); };
const auto fill = [](dynapdf_instance* p) { return pdfFillRect(p, 10, 10, 5, 5); };
// Two columns by two rows, matching the 2, 2 passed to pdfFillMask. The array must hold at least
// columns × rows cells.
const uint8_t kZellen[4] = {1, 0, 0, 1};
const auto mask = [](dynapdf_instance* p) { return pdfFillMask(p, 10, 10, 6, 6, 2, 2, kZellen); };
const auto embed = [](dynapdf_instance* p) {
    return pdfEmbedFileW(p, u"a.txt", u"text/plain", u"", "a", 1);
};
const auto quelle = [](dynapdf_instance* p) { return pdfSetSourceNameA(p, "rechnung.xml"); };

TEST_F(Dynapdf, EachStageAcceptsItsCallsAndRefusesCallsOutOfOrder) {
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
    };
    // Together the cases show these rules. Fonts, page format, source name and embedded files are
    // taken before any page is open, but text and fills need an open page. EmbedFile still works
    // between pages, while drawing does not. A font carries over to the next page but not into a
    // new document. CloseFile without an output file fails yet still ends the document.
    const std::vector<Fall> faelle = {
        {"no document",
         {{"HaveOpenDoc", offen, false},
          {"Append", append, false},
          {"EndPage", endpage, false},
          {"SetFont", arial, false},
          {"SetPageFormat", format, false},
          {"WriteText", text, false},
          {"FillRect", fill, false},
          {"FillMask", mask, false},
          {"EmbedFile", embed, false},
          {"OpenOutputFile", ausgabe, false},
          {"SetSourceName", quelle, false},
          {"CloseFile", close, false}}},
        {"document without a page",
         {{"CreateNewPDF", create, true},
          {"HaveOpenDoc", offen, true},
          {"CreateNewPDF again", create, false},
          {"SetFont", arial, true},
          {"SetPageFormat", format, true},
          {"SetSourceName", quelle, true},
          {"WriteText", text, false},
          {"FillRect", fill, false},
          {"FillMask", mask, false},
          {"EmbedFile", embed, true},
          {"EndPage", endpage, false}}},
        {"page open",
         {{"CreateNewPDF", create, true},
          {"Append", append, true},
          {"Append again", append, false},
          {"WriteText before any font", text, false},
          {"SetFont", arial, true},
          {"WriteText", text, true},
          {"SetPageFormat after a text", format, true},
          {"EndPage", endpage, true},
          {"EndPage again", endpage, false},
          {"WriteText between pages", text, false},
          {"FillRect between pages", fill, false},
          {"FillMask between pages", mask, false},
          {"EmbedFile between pages", embed, true},
          {"Append", append, true},
          {"WriteText in the font of the page before", text, true},
          {"FillRect, which needs no font", fill, true},
          {"FillMask, which needs none either", mask, true}}},
        {"closed without a file name, then a new document",
         {{"CreateNewPDF", create, true},
          {"Append", append, true},
          {"CloseFile without a file", close, false},
          {"HaveOpenDoc", offen, false},
          {"SetSourceName after the close", quelle, false},
          {"WriteText", text, false},
          {"CreateNewPDF", create, true},
          {"HaveOpenDoc", offen, true},
          {"Append", append, true},
          {"WriteText without a font of this document", text, false}}},
    };
    // Each case runs on its own instance, so the stage one case leaves behind cannot change the
    // results of the next.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        dynapdf_instance* pdf = pdfNewPDF();
        ASSERT_NE(pdf, nullptr);
        for (const Schritt& s : fall.schritte) {
            SCOPED_TRACE(s.name);
            // EXPECT rather than ASSERT, so every step of a sequence is reported even after one
            // gives the wrong result. Each result depends on all the steps run before it on this
            // instance.
            EXPECT_EQ(s.aufruf(pdf) != 0, s.erfolg);
        }
        // Deleting must succeed whatever stage the instance was left in, including with a document
        // still open.
        EXPECT_NE(pdfDeletePDF(pdf), 0);
    }
}

// Every bad argument must be refused with 0. A normal write right after each refusal must still
// succeed, which shows the refusal changed neither the open page nor the current font.
TEST_F(Dynapdf, RefusesInvalidArgumentsAndStaysUsable) {
    seitemitschrift();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* name;
        std::function<int32_t()> aufruf;
    };
    // Format 1, as in the format lambda, is accepted, so 2 stands for a value the library does not
    // know. The 4097-column grid is passed with only the four cells of kZellen and must still be
    // refused.
    const std::vector<Fall> faelle = {
        {"no font name", [&] { return pdfSetFontW(pdf_, nullptr, 1280, 8, -1, 2); }},
        {"empty font name", [&] { return pdfSetFontW(pdf_, u"", 1280, 8, -1, 2); }},
        {"unknown style", [&] { return pdfSetFontW(pdf_, u"Arial", 0, 8, -1, 2); }},
        {"unknown code page", [&] { return pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 0); }},
        {"size 0", [&] { return pdfSetFontW(pdf_, u"Arial", 1280, 0, -1, 2); }},
        {"negative size", [&] { return pdfSetFontW(pdf_, u"Arial", 1280, -8, -1, 2); }},
        {"size NaN", [&] { return pdfSetFontW(pdf_, u"Arial", 1280, nan, -1, 2); }},
        {"unknown page format", [&] { return pdfSetPageFormat(pdf_, 2); }},
        {"no text", [&] { return pdfWriteTextW(pdf_, 10, 10, nullptr); }},
        {"x NaN", [&] { return pdfWriteTextW(pdf_, nan, 10, u"a"); }},
        {"y infinite", [&] { return pdfWriteTextW(pdf_, 10, -inf, u"a"); }},
        {"x far off the page", [&] { return pdfWriteTextW(pdf_, 1e9, 10, u"a"); }},
        {"no file name", [&] { return pdfOpenOutputFileA(pdf_, nullptr); }},
        {"empty file name", [&] { return pdfOpenOutputFileA(pdf_, ""); }},
        {"rectangle of width 0", [&] { return pdfFillRect(pdf_, 10, 10, 0, 5); }},
        {"rectangle of negative height", [&] { return pdfFillRect(pdf_, 10, 10, 5, -5); }},
        {"rectangle at NaN", [&] { return pdfFillRect(pdf_, nan, 10, 5, 5); }},
        {"rectangle of infinite width", [&] { return pdfFillRect(pdf_, 10, 10, inf, 5); }},
        {"grid of height 0", [&] { return pdfFillMask(pdf_, 10, 10, 6, 0, 2, 2, kZellen); }},
        {"grid at infinity", [&] { return pdfFillMask(pdf_, inf, 10, 6, 6, 2, 2, kZellen); }},
        {"grid without columns", [&] { return pdfFillMask(pdf_, 10, 10, 6, 6, 0, 2, kZellen); }},
        {"grid of negative rows", [&] { return pdfFillMask(pdf_, 10, 10, 6, 6, 2, -2, kZellen); }},
        {"grid of 4097 columns", [&] { return pdfFillMask(pdf_, 10, 10, 6, 6, 4097, 1, kZellen); }},
        {"grid without cells", [&] { return pdfFillMask(pdf_, 10, 10, 6, 6, 2, 2, nullptr); }},
        {"no file to embed", [&] { return pdfEmbedFileW(pdf_, nullptr, u"", u"", "a", 1); }},
        {"embedded file without a name",
         [&] { return pdfEmbedFileW(pdf_, u"", u"", u"", "a", 1); }},
        {"no MIME type", [&] { return pdfEmbedFileW(pdf_, u"a", nullptr, u"", "a", 1); }},
        {"no description", [&] { return pdfEmbedFileW(pdf_, u"a", u"", nullptr, "a", 1); }},
        {"bytes missing", [&] { return pdfEmbedFileW(pdf_, u"a", u"", u"", nullptr, 1); }},
        {"no source name", [&] { return pdfSetSourceNameA(pdf_, nullptr); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Only the zero result is checked, not errno.
        EXPECT_EQ(fall.aufruf(), 0);
        EXPECT_NE(pdfWriteTextW(pdf_, 100, 600, u"noch da"), 0);
    }
    // Unpaired surrogates are no reason to refuse a text.
    EXPECT_NE(pdfWriteTextW(pdf_, 100, 500,
                            u"a\xD800"
                            u"b\xDC00"),
              0);
    EXPECT_NE(pdfWriteTextW(pdf_, 100, 500, u""), 0);
}

// Every function that takes an instance returns 0 for null. pdfNewPDF takes none, so it is not in
// the list.
TEST(DynapdfNull, EveryFunctionRefusesANullInstance) {
    EXPECT_EQ(pdfDeletePDF(nullptr), 0);
    EXPECT_EQ(pdfCreateNewPDFA(nullptr, ""), 0);
    EXPECT_EQ(pdfHaveOpenDoc(nullptr), 0);
    EXPECT_EQ(pdfAppend(nullptr), 0);
    EXPECT_EQ(pdfEndPage(nullptr), 0);
    EXPECT_EQ(pdfSetPageFormat(nullptr, 1), 0);
    EXPECT_EQ(pdfSetFontW(nullptr, u"Arial", 1280, 8, -1, 2), 0);
    EXPECT_EQ(pdfWriteTextW(nullptr, 1, 1, u"a"), 0);
    EXPECT_EQ(pdfOpenOutputFileA(nullptr, "a.pdf"), 0);
    EXPECT_EQ(pdfSetSourceNameA(nullptr, "a.xml"), 0);
    EXPECT_EQ(pdfCloseFile(nullptr), 0);
    EXPECT_EQ(pdfFillRect(nullptr, 1, 1, 1, 1), 0);
    EXPECT_EQ(pdfFillMask(nullptr, 1, 1, 1, 1, 2, 2, kZellen), 0);
    EXPECT_EQ(pdfEmbedFileW(nullptr, u"a", u"", u"", "a", 1), 0);
}

// Font numbers identify a family, not a size or style: Arial set again with size 12 gets its first
// number back, and Courier gets a different one. All of them are positive.
TEST_F(Dynapdf, SetFontNumbersEachFamilyOnce) {
    seitemitschrift();
    const int32_t arial_nr = pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 2);
    const int32_t courier = pdfSetFontW(pdf_, u"Courier", 1280, 15, 0, 2);
    EXPECT_GT(arial_nr, 0);
    EXPECT_GT(courier, 0);
    EXPECT_NE(arial_nr, courier);
    EXPECT_EQ(pdfSetFontW(pdf_, u"Arial", 1280, 12, 0, 2), arial_nr);
}

// The file fontconfig matches for a family, as the process maps it; empty when fc-match fails.
std::string schriftdatei(const char* familie) {
    const std::string befehl = std::string("fc-match -f '%{file}' '") + familie + "'";
    FILE* fc = popen(befehl.c_str(), "r");
    if (fc == nullptr) {
        return {};
    }
    std::array<char, 4096> puffer{};
    // Reads at most 4095 bytes. A longer path would be cut off, and canonical() would then most
    // likely fail.
    const std::size_t n = fread(puffer.data(), 1, puffer.size() - 1, fc);
    if (pclose(fc) != 0 || n == 0) {
        return {};
    }
    std::error_code fehler;
    const std::filesystem::path pfad =
        std::filesystem::canonical(std::string(puffer.data(), n), fehler);
    return fehler ? std::string() : pfad.native();
}

// In /proc/self/maps, a line for a mapped file ends with that file's path, so a match on the
// line's end means the process has mapped the file.
bool abgebildet(const std::string& datei) {
    std::ifstream karte("/proc/self/maps");
    std::string zeile;
    while (std::getline(karte, zeile)) {
        if (zeile.size() >= datei.size() &&
            zeile.compare(zeile.size() - datei.size(), datei.size(), datei) == 0) {
            return true;
        }
    }
    return false;
}

// A font that is set but never written in is never looked up: the program sets "Courier" at
// the start of every document and writes in it nowhere. FreeType maps a font file when it
// opens a face, so the process maps Courier's file only once a text is written in it.
TEST_F(Dynapdf, AFamilyIsOpenedWhenTheFirstTextIsWrittenInIt) {
    const std::string courier = schriftdatei("Courier");
    const std::string arialdatei = schriftdatei("Arial");
    // If Courier resolves to the same file as Arial, writing in Arial maps it too. The check could
    // not tell the two apart, so the test is skipped.
    if (courier.empty() || courier == arialdatei) {
        GTEST_SKIP() << "fontconfig gives no font of its own for Courier";
    }
    ASSERT_NE(pdfCreateNewPDFA(pdf_, ""), 0);
    ASSERT_NE(pdfAppend(pdf_), 0);
    // Courier is set first and never written in, the same order as at the start of each document.
    const int32_t nummer = pdfSetFontW(pdf_, u"Courier", 1280, 15, -1, 2);
    EXPECT_GT(nummer, 0);
    ASSERT_NE(pdfSetPageFormat(pdf_, 1), 0);
    ASSERT_NE(pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 2), 0);
    ASSERT_NE(pdfWriteTextW(pdf_, 100, 700, u"Rechnung"), 0);
    // Makes Courier the current font again; setting it does not open its face.
    EXPECT_EQ(pdfSetFontW(pdf_, u"Courier", 1280, 15, -1, 2), nummer);
    // An empty text writes nothing, so it needs no face either.
    ASSERT_NE(pdfWriteTextW(pdf_, 100, 680, u""), 0);
    // Arial was written in, so its file must be mapped by now, which shows the map check itself
    // works.
    EXPECT_TRUE(abgebildet(arialdatei));
    EXPECT_FALSE(abgebildet(courier));
    // The first non-empty text in Courier is what maps its file.
    ASSERT_NE(pdfWriteTextW(pdf_, 100, 660, u"Courier"), 0);
    EXPECT_TRUE(abgebildet(courier));
}

TEST_F(Dynapdf, CloseFileThatCannotWriteReturns0AndLeavesNothingUnderTheName) {
    using Vorbereitung = std::function<void(const std::string& ziel)>;
    const Vorbereitung nichts = [](const std::string&) {};
    // Leaves an old file under the target name. After the failed close it must still read "alt".
    const Vorbereitung altedatei = [](const std::string& ziel) { std::ofstream(ziel) << "alt"; };
    const Vorbereitung ordnerstattdatei = [](const std::string& ziel) {
        std::filesystem::create_directory(ziel);
    };
    // The folder has read and search rights but no write right, so no file at all can be created
    // in it, the final one or any other.
    const Vorbereitung nurlesen = [](const std::string& ziel) {
        const auto ordner = std::filesystem::path(ziel).parent_path();
        std::filesystem::create_directory(ordner);
        std::filesystem::permissions(
            ordner, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    };
    struct Fall {
        const char* name;
        std::string ziel;  // in the test's folder
        Vorbereitung vorbereitung;
        // When set, only the CloseFile call runs under a Dateigrenze of 100; these cases expect
        // EFBIG.
        bool plattevoll;
        int grund;  // errno after the call: the caller tells the user why
    };
    std::vector<Fall> faelle = {
        {"missing folder", "fehlt/Beleg.pdf", nichts, false, ENOENT},
        {"target is a folder", "Beleg.pdf", ordnerstattdatei, false, EISDIR},
        {"disk full while finishing", "Beleg.pdf", nichts, true, EFBIG},
        {"disk full, the old file stays", "Beleg.pdf", altedatei, true, EFBIG},
        {"name beyond the file-name limit", std::string(256, 'n') + ".pdf", nichts, false,
         ENAMETOOLONG},
    };
    // The superuser may write anywhere, so only where permissions bind can a permission fail show.
    if (tolvek::test::dateirechtegelten()) {
        // Added only where permissions bind; for the superuser this case would write the file.
        faelle.push_back({"no permission", "nurlesen/Beleg.pdf", nurlesen, false, EACCES});
    }
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Tempordner ordner;
        const std::string ziel = ordner / fall.ziel;
        fall.vorbereitung(ziel);
        std::error_code unbenutzt;
        // The error_code overload keeps a missing target from throwing. For the folder-as-target
        // case the result is false, so no old content is checked.
        const bool altvorhanden = std::filesystem::is_regular_file(ziel, unbenutzt);
        // Snapshot of the folder's names. After the failed close it must be equal: nothing left
        // under the final name, no other file left beside it, and nothing removed.
        const std::set<std::string> vorher = ordner.namen();

        dynapdf_instance* pdf = pdfNewPDF();
        ASSERT_NE(pdfCreateNewPDFA(pdf, ""), 0);
        ASSERT_NE(pdfAppend(pdf), 0);
        ASSERT_NE(pdfSetFontW(pdf, u"Arial", 1280, 8, -1, 2), 0);
        ASSERT_NE(pdfWriteTextW(pdf, 100, 700, u"Rechnung"), 0);
        // Opening the output succeeds even for a target that cannot be written; the failure shows
        // only at CloseFile.
        ASSERT_NE(pdfOpenOutputFileA(pdf, ziel.c_str()), 0);
        int32_t ergebnis = 0;
        int grund = 0;
        if (fall.plattevoll) {
            // The limit is scoped to this one call, so the test's own setup writes are not limited
            // by it.
            Dateigrenze grenze(100);
            ergebnis = pdfCloseFile(pdf);
            // errno is read at once, before any other call can change it.
            grund = errno;
        } else {
            ergebnis = pdfCloseFile(pdf);
            grund = errno;
        }
        EXPECT_EQ(ergebnis, 0);
        EXPECT_EQ(grund, fall.grund) << std::strerror(grund);
        // A failed close still ends the document, just as a close without a file name does.
        EXPECT_EQ(pdfHaveOpenDoc(pdf), 0);
        EXPECT_EQ(ordner.namen(), vorher);
        if (altvorhanden) {
            EXPECT_EQ(liesfallsda(ziel), "alt");
        }
        pdfDeletePDF(pdf);
    }
}

// Only the final name counts against the file-name limit (255 bytes): the file written first
// has a short name of its own in the same folder.
TEST_F(Dynapdf, CloseFileWritesANameOfTheFullLength) {
    Tempordner ordner;
    // 251 bytes of n plus ".pdf" is exactly 255 bytes. Afterwards the folder must hold only this
    // name.
    const std::string name = std::string(251, 'n') + ".pdf";
    const std::string ziel = ordner / name;
    seitemitschrift();
    ASSERT_NE(pdfOpenOutputFileA(pdf_, ziel.c_str()), 0);
    EXPECT_NE(pdfCloseFile(pdf_), 0) << std::strerror(errno);
    EXPECT_EQ(ordner.namen(), std::set<std::string>{name});
}

TEST_F(Dynapdf, CloseFileReplacesAnOldFileWhole) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    // The old file is 100000 bytes long. Any leftover run of x would show that it was overwritten
    // in place rather than replaced.
    std::ofstream(ziel) << std::string(100000, 'x');
    seitemitschrift();
    ASSERT_NE(pdfOpenOutputFileA(pdf_, ziel.c_str()), 0);
    EXPECT_NE(pdfCloseFile(pdf_), 0);
    EXPECT_EQ(ordner.namen(), std::set<std::string>{"Beleg.pdf"});
    const std::string pdf = liesfallsda(ziel);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdf.find("xxxx"), std::string::npos);
    // The file must end exactly with "%%EOF\n", so nothing from the longer old file trails after
    // the new end.
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

// A document far beyond what is kept in memory goes on in a temporary file and still comes out
// whole, its information update after cairo's end.
TEST_F(Dynapdf, CloseFileWritesALongDocumentWhole) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    ASSERT_NE(pdfCreateNewPDFA(pdf_, ""), 0);
    ASSERT_NE(pdfSetSourceNameA(pdf_, "rechnung.xml"), 0);
    // 1000 pages of 80 lines each make 80000 texts. Baselines step down by 9.5 points from 800 to
    // 800 − 9.5 × 79 = 49.5.
    constexpr int kSeiten = 1000;
    for (int seite = 0; seite < kSeiten; ++seite) {
        ASSERT_NE(pdfAppend(pdf_), 0);
        ASSERT_NE(pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 2), 0);
        for (int zeile = 0; zeile < 80; ++zeile) {
            // The product makes each line's text differ. The largest value is 999 × 79 × 7919 =
            // 624975399, which still fits in an int.
            const std::string ascii = "Position " + std::to_string(seite * 80 + zeile) + " " +
                                      std::to_string(seite * zeile * 7919);
            // Widens each byte to one UTF-16 unit; this is correct only because the text is pure
            // ASCII.
            const std::u16string zeichen(ascii.begin(), ascii.end());
            ASSERT_NE(pdfWriteTextW(pdf_, 40, 800 - 9.5 * zeile, zeichen.c_str()), 0);
        }
        ASSERT_NE(pdfEndPage(pdf_), 0);
    }
    ASSERT_NE(pdfOpenOutputFileA(pdf_, ziel.c_str()), 0);
    ASSERT_NE(pdfCloseFile(pdf_), 0) << std::strerror(errno);
    EXPECT_EQ(ordner.namen(), std::set<std::string>{"Beleg.pdf"});
    const std::string pdf = liesfallsda(ziel);
    // Larger than 1 MiB (1u << 20), so the document has grown past what stays in memory.
    EXPECT_GT(pdf.size(), 1u << 20);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // The page tree's count must show all 1000 pages.
    EXPECT_NE(pdf.find("/Count " + std::to_string(kSeiten)), std::string::npos);
    EXPECT_NE(pdf.find("/TolvekERechnung"), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST_F(Dynapdf, DeletePDFDropsAnUnfinishedDocumentWithoutWritingIt) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    // A file name passed to pdfCreateNewPDFA writes nothing by itself. Only pdfOpenOutputFileA
    // followed by pdfCloseFile produces a file.
    ASSERT_NE(pdfCreateNewPDFA(pdf_, ziel.c_str()), 0);
    ASSERT_NE(pdfAppend(pdf_), 0);
    ASSERT_NE(pdfSetFontW(pdf_, u"Arial", 1280, 8, -1, 2), 0);
    ASSERT_NE(pdfWriteTextW(pdf_, 100, 700, u"Rechnung"), 0);
    ASSERT_NE(pdfEndPage(pdf_), 0);
    ASSERT_NE(pdfAppend(pdf_), 0);
    EXPECT_NE(pdfDeletePDF(pdf_), 0);
    // Keeps the fixture's destructor from deleting the instance a second time; it now passes null,
    // which the library refuses with 0.
    pdf_ = nullptr;
    // An unfinished document that was deleted leaves no file behind, neither under the name nor
    // beside it.
    EXPECT_EQ(ordner.namen(), std::set<std::string>{});
}

}  // namespace
