// Filled rectangles, grids and embedded files of dynapdf.dll, read back from the written PDF:
// poppler lists every file with its name, type, description and exact bytes, qpdf finds nothing
// wrong, and the rectangles and grids are black where they were put.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/dynapdf/dynapdf.h"
#include "tests/support/dateien.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/ordner.h"
#include "tests/support/pdfanlagen.h"
#include "tests/support/pdflesen.h"

namespace tolvek::test {
namespace {

struct Datei {
    std::u16string name;
    std::u16string mimetyp;
    std::u16string beschreibung;
    std::string daten;
    // What poppler reads back.
    std::string name8;
    std::string beschreibung8;
};

std::string allebytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) {
        s.push_back(static_cast<char>(i));
    }
    return s;
}

// A document of one page with a text and the given rectangles and files, written to ziel.
bool schreibe(const std::string& ziel, const std::vector<Datei>& dateien,
              const std::vector<std::vector<double>>& flaechen = {}) {
    dynapdf_instance* pdf = pdfNewPDF();
    bool gut = pdfCreateNewPDFA(pdf, "") != 0 && pdfAppend(pdf) != 0 &&
               pdfSetFontW(pdf, u"Arial", 1280, 8, -1, 2) != 0 &&
               pdfWriteTextW(pdf, 100, 700, u"Rechnung") != 0;
    for (const auto& f : flaechen) {
        gut = gut && pdfFillRect(pdf, f[0], f[1], f[2], f[3]) != 0;
    }
    for (const Datei& d : dateien) {
        gut = gut && pdfEmbedFileW(pdf, d.name.c_str(), d.mimetyp.c_str(), d.beschreibung.c_str(),
                                   d.daten.data(), static_cast<uint32_t>(d.daten.size())) != 0;
    }
    gut = gut && pdfOpenOutputFileA(pdf, ziel.c_str()) != 0 && pdfCloseFile(pdf) != 0;
    pdfDeletePDF(pdf);
    return gut;
}

TEST(DynapdfAnlagen, EveryFileComesBackWithItsNameTypeDescriptionAndBytes) {
    const std::vector<Datei> dateien = {
        {u"Stundenzettel.csv", u"text/csv", u"Stunden im M\u00e4rz", "Tag;Stunden\r\n1;8\r\n",
         "Stundenzettel.csv", "Stunden im M\xC3\xA4rz"},
        // Every byte value, and the words that end a stream, inside the stream.
        {u"bytes.bin", u"application/octet-stream", u"", allebytes() + "\nendstream\nendobj\n",
         "bytes.bin", ""},
        {u"leer.txt", u"text/plain", u"", "", "leer.txt", ""},
        {u"Ma\u00dfe \u20ac \U0001F4CF.png", u"image/png", u"(Klammern) und \\", "\x89PNG",
         "Ma\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x93\x8F.png",
         "(Klammern) und \\"},
        // The same name twice stays two files; a type with delimiters survives as a name.
        {u"bytes.bin", u"text/csv; charset=utf-8", u"zweite", "2", "bytes.bin", "zweite"},
        {u"ohne-typ", u"", u"", "x", "ohne-typ", ""},
    };
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    ASSERT_TRUE(schreibe(ziel, dateien)) << std::strerror(errno);

    EXPECT_EQ(qpdfpruefung(ziel), "");
    std::vector<std::string> meldungen;
    const std::vector<Eingebettet> gelesen = eingebettete(ziel, &meldungen);
    EXPECT_EQ(meldungen, std::vector<std::string>{});
    ASSERT_EQ(gelesen.size(), dateien.size());
    const std::vector<std::string> typen = {"text/csv",  "application/octet-stream", "text/plain",
                                            "image/png", "text/csv; charset=utf-8",  ""};
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        SCOPED_TRACE(dateien[i].name8);
        EXPECT_EQ(gelesen[i].name, dateien[i].name8);
        EXPECT_EQ(gelesen[i].mimetyp, typen[i]);
        EXPECT_EQ(gelesen[i].beschreibung, dateien[i].beschreibung8);
        EXPECT_EQ(gelesen[i].daten, dateien[i].daten);
    }
    // The update that carries the files still names our program.
    const Pdf pdf = liespdf(ziel);
    EXPECT_EQ(pdf.producer.rfind("Tolvek Kavrin", 0), 0u) << pdf.producer;
    ASSERT_EQ(pdf.seiten.size(), 1u);
}

TEST(DynapdfAnlagen, TenThousandFilesStayInTheirOrder) {
    std::vector<Datei> dateien;
    for (int i = 0; i < 10000; ++i) {
        const std::string n = "Anhang-" + std::to_string(i + 1) + ".txt";
        dateien.push_back(
            {std::u16string(n.begin(), n.end()), u"text/plain", u"", std::to_string(i), n, ""});
    }
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    ASSERT_TRUE(schreibe(ziel, dateien));
    EXPECT_EQ(qpdfpruefung(ziel), "");
    const std::vector<Eingebettet> gelesen = eingebettete(ziel);
    ASSERT_EQ(gelesen.size(), dateien.size());
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        if (gelesen[i].name != dateien[i].name8 || gelesen[i].daten != dateien[i].daten) {
            ADD_FAILURE() << "file " << i << ": " << gelesen[i].name;
            break;
        }
    }
}

// Black inside each rectangle, white around it: (x, y) is the lower-left corner in points from
// the bottom edge, so on the A4 page of 841.89 points its top edge lies at 841.89 - y - h from
// the top.
TEST(DynapdfAnlagen, FilledRectanglesAreBlackWhereTheyWerePut) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    ASSERT_TRUE(schreibe(ziel, {}, {{100, 500, 50, 20}, {300, 100, 2, 2}}));
    EXPECT_EQ(qpdfpruefung(ziel), "");
    struct Punkt {
        int x;
        int y;  // from the top
        long farbe;
    };
    const double oben = 841.89 - 500 - 20;
    for (const Punkt& p : std::vector<Punkt>{{125, static_cast<int>(oben) + 10, 0x000000},
                                             {101, static_cast<int>(oben) + 1, 0x000000},
                                             {148, static_cast<int>(oben) + 18, 0x000000},
                                             {125, static_cast<int>(oben) - 3, 0xFFFFFF},
                                             {97, static_cast<int>(oben) + 10, 0xFFFFFF},
                                             {153, static_cast<int>(oben) + 10, 0xFFFFFF},
                                             {300, 740, 0x000000},
                                             {305, 740, 0xFFFFFF}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(pixel(ziel, 0, p.x, p.y), p.farbe);
    }
}

// A grid of cells comes out black where its cells are set, row by row from the top and each row
// from the left, with sharp edges: the cell beside a black one is white right up to the border.
TEST(DynapdfAnlagen, AGridIsBlackInItsSetCellsOnly) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    dynapdf_instance* pdf = pdfNewPDF();
    const uint8_t zellen[6] = {1, 0, 1, 0, 2, 1};
    bool gut = pdfCreateNewPDFA(pdf, "") != 0 && pdfAppend(pdf) != 0 &&
               pdfFillMask(pdf, 200, 300, 60, 40, 3, 2, zellen) != 0 &&
               pdfOpenOutputFileA(pdf, ziel.c_str()) != 0 && pdfCloseFile(pdf) != 0;
    pdfDeletePDF(pdf);
    ASSERT_TRUE(gut);
    EXPECT_EQ(qpdfpruefung(ziel), "");
    // The grid's top edge lies at 841.89 - 300 - 40 points from the top; each cell is 20 wide
    // and 20 high.
    const int oben = 502;
    struct Punkt {
        int x;
        int y;
        long farbe;
    };
    for (const Punkt& p : std::vector<Punkt>{{210, oben + 9, 0x000000},
                                             {230, oben + 9, 0xFFFFFF},
                                             {250, oben + 9, 0x000000},
                                             {210, oben + 29, 0xFFFFFF},
                                             {230, oben + 29, 0x000000},
                                             {250, oben + 29, 0x000000},
                                             {218, oben + 9, 0x000000},
                                             {222, oben + 9, 0xFFFFFF},
                                             {195, oben + 20, 0xFFFFFF},
                                             {230, oben - 4, 0xFFFFFF}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(pixel(ziel, 0, p.x, p.y), p.farbe);
    }
}

// A disk that fills up while the files are appended: no file under the name, the reason in
// errno, as for any other failed write.
TEST(DynapdfAnlagen, ADiskFullWhileAppendingLeavesNothing) {
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg.pdf";
    dynapdf_instance* pdf = pdfNewPDF();
    ASSERT_NE(pdfCreateNewPDFA(pdf, ""), 0);
    ASSERT_NE(pdfAppend(pdf), 0);
    ASSERT_NE(pdfSetFontW(pdf, u"Arial", 1280, 8, -1, 2), 0);
    ASSERT_NE(pdfWriteTextW(pdf, 100, 700, u"Rechnung"), 0);
    const std::string gross(400000, 'g');
    ASSERT_NE(pdfEmbedFileW(pdf, u"gross.bin", u"", u"", gross.data(),
                            static_cast<uint32_t>(gross.size())),
              0);
    ASSERT_NE(pdfOpenOutputFileA(pdf, ziel.c_str()), 0);
    int32_t ergebnis = 0;
    int grund = 0;
    {
        Dateigrenze grenze(200000);
        ergebnis = pdfCloseFile(pdf);
        grund = errno;
    }
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(grund, EFBIG) << std::strerror(grund);
    EXPECT_EQ(ordner.namen(), std::set<std::string>{});
    EXPECT_EQ(pdfHaveOpenDoc(pdf), 0);
    pdfDeletePDF(pdf);
}

}  // namespace
}  // namespace tolvek::test
