// The e-invoice a PDF of ours was made from, read from the mark at its end without a PDF
// parser: every name comes back as it was recorded, and nothing but the mark at its one place,
// at the very end of a file that begins as a PDF, counts. Hostile files (a FIFO, a huge one, a
// truncated one, a mark in another place) are answered from a bounded read, never a wait.
#include "output/herkunft.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/tpdf.h"
#include "platform/dynapdf/dynapdf.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;
using Art = Pdfherkunft::Art;

// A PDF of ours at pfad, written by the library the programs load; quelle: the recorded name,
// none when empty. With an attachment the update at its end carries a file too.
void schreibeunseres(const std::string& pfad, const std::string& quelle, bool anhang = false) {
    const std::unique_ptr<TPDF> pdf = TPDF::Create("dynapdf.dll");
    ASSERT_TRUE(pdf->CreateNewPDF(""));
    ASSERT_TRUE(pdf->Append());
    ASSERT_GT(pdf->SetFont(u"Arial", DYNAPDF_STYLE_REGULAR, 8, true, DYNAPDF_CODEPAGE_1252), 0);
    ASSERT_TRUE(pdf->WriteText(100, 700, u"Rechnung"));
    if (anhang) {
        ASSERT_TRUE(pdf->EmbedFile(u"a.txt", u"text/plain", u"", "Anhang\n%%EOF\n"));
    }
    if (!quelle.empty()) {
        ASSERT_TRUE(pdf->SetSourceName(quelle));
    }
    ASSERT_TRUE(pdf->OpenOutputFile(pfad));
    ASSERT_TRUE(pdf->CloseFile());
}

// The bytes this process has read through system calls so far (/proc/self/io).
std::uint64_t gelesen() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t wert = 0;
    while (io >> name >> wert) {
        if (name == "rchar:") {
            return wert;
        }
    }
    return 0;
}

// The ending dynapdf.dll gives a PDF that records name, its cross-reference section at xref.
std::string ende(const std::string& name, std::uint64_t xref = 9) {
    std::string hex;
    for (const char c : name) {
        static constexpr char kZiffern[] = "0123456789ABCDEF";
        hex.push_back(kZiffern[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(kZiffern[static_cast<unsigned char>(c) & 0x0F]);
    }
    return ">>\n" DYNAPDF_SOURCEMARK + hex + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

TEST(Herkunft, DerVermerkteNameKommtUnveraendertZurueck) {
    const Tempordner ordner;
    const std::vector<std::string> namen = {
        "rechnung.xml",
        "a(1)\\b).xml",
        "M\xC3\xBCller & S\xC3\xB6hne.xml",
        "\xF0\x9F\x98\x80.pdf",
        "M\xFCller.xml",  // Latin-1, no UTF-8
        "a\nb\r.xml",
        "\xFE\xFF"
        "A.xml",  // a name the document information would read as UTF-16
        "x\n%%EOF\n",
        ende("b.xml"),
        std::string(255, 'n'),
        std::string(DYNAPDF_SOURCEMARK_MAX, '\xFF'),
    };
    for (const bool anhang : {false, true}) {
        for (const std::string& name : namen) {
            SCOPED_TRACE(name.substr(0, 40) + (anhang ? " (with an attachment)" : ""));
            const std::string pfad = ordner / "Beleg.pdf";
            schreibeunseres(pfad, name, anhang);
            const Pdfherkunft herkunft = liesherkunft(pfad);
            EXPECT_EQ(herkunft.art, Art::vermerkt);
            EXPECT_EQ(herkunft.erechnung, name);
            // The mark is a comment: the file stays a PDF that poppler reads as before.
            const Pdf pdf = liespdf(pfad);
            EXPECT_TRUE(pdf.geladen && zaehle(pdf, 1, "Rechnung") == 1);
        }
    }
}

// Without a recorded name, or with one too long for the mark, there is no mark: such a PDF is
// one of ours only to the reading of its document information.
TEST(Herkunft, OhneVermerkEinPdfOhneNamen) {
    const Tempordner ordner;
    for (const std::string& name : {std::string(), std::string(DYNAPDF_SOURCEMARK_MAX + 1, 'l')}) {
        SCOPED_TRACE(name.size());
        schreibeunseres(ordner / "Beleg.pdf", name);
        const Pdfherkunft herkunft = liesherkunft(ordner / "Beleg.pdf");
        EXPECT_EQ(herkunft.art, Art::unvermerkt);
        EXPECT_EQ(herkunft.erechnung, "");
    }
}

// What is no PDF, no regular file or cannot be read says nothing, and never keeps the run
// waiting: a FIFO without a writer is answered at once.
TEST(Herkunft, KeinPdfKeineHerkunft) {
    const Tempordner ordner;
    ASSERT_EQ(::mkfifo((ordner / "fifo.pdf").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((ordner / "ordner.pdf").c_str(), 0700), 0);
    const std::string text = "Rechnung 471102\n" + ende("a.xml");
    const struct {
        const char* name;
        std::string pfad;
    } faelle[] = {
        {"missing", ordner / "fehlt.pdf"},
        {"FIFO without a writer", ordner / "fifo.pdf"},
        {"folder", ordner / "ordner.pdf"},
        {"empty", ordner.schreibe("leer.pdf", "")},
        {"four bytes", ordner.schreibe("kurz.pdf", "%PDF")},
        {"a text that ends as ours", ordner.schreibe("text.pdf", text)},
        {"the ending alone", ordner.schreibe("ende.pdf", ende("a.xml").substr(3))},
        {"PDF a few bytes in", ordner.schreibe("spaet.pdf", "\n%PDF-1.7\n" + ende("a.xml"))},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Pdfherkunft herkunft = liesherkunft(fall.pfad);
        EXPECT_EQ(herkunft.art, Art::kein);
        EXPECT_EQ(herkunft.erechnung, "");
    }
}

// Only the very end counts, exactly as dynapdf.dll writes it.
TEST(Herkunft, NurDieMarkeAmEnde) {
    const std::string richtig = ende("a.xml");
    ASSERT_EQ(herkunftsvermerk(richtig, 100), "a.xml");
    const struct {
        const char* name;
        std::string ende;
    } faelle[] = {
        {"nothing", ""},
        {"no mark", ">>\nstartxref\n9\n%%EOF\n"},
        {"a byte after the end", richtig + " "},
        {"a line after the end", richtig + "%%EOF\n"},
        {"the mark after the end", ">>\nstartxref\n9\n%%EOF\n" DYNAPDF_SOURCEMARK "612E786D6C\n"},
        {"the mark before the offset",
         ">>\nstartxref\n" DYNAPDF_SOURCEMARK "612E786D6C\n9\n%%EOF\n"},
        {"the mark before the trailer",
         DYNAPDF_SOURCEMARK "612E786D6C\ntrailer\n<< >>\nstartxref\n9\n%%EOF\n"},
        {"a later update after ours", richtig + "xref\n0 1\ntrailer\n<< >>\nstartxref\n9\n%%EOF\n"},
        {"the mark not at a line's start",
         ">>\nx " DYNAPDF_SOURCEMARK "612E786D6C\nstartxref\n9\n%%EOF\n"},
        {"the mark's line first in the bytes read",
         DYNAPDF_SOURCEMARK "612E786D6C\nstartxref\n9\n%%EOF\n"},
        {"lower-case digits", ">>\n" DYNAPDF_SOURCEMARK "612e786d6c\nstartxref\n9\n%%EOF\n"},
        {"an odd count of digits", ">>\n" DYNAPDF_SOURCEMARK "612E786D6\nstartxref\n9\n%%EOF\n"},
        {"no digits", ">>\n" DYNAPDF_SOURCEMARK "\nstartxref\n9\n%%EOF\n"},
        {"a blank in the digits", ">>\n" DYNAPDF_SOURCEMARK "612E 786D6C\nstartxref\n9\n%%EOF\n"},
        {"another word", ">>\n%TolvekERechnungen 612E786D6C\nstartxref\n9\n%%EOF\n"},
        {"too many digits", ">>\n" DYNAPDF_SOURCEMARK +
                                std::string(2 * DYNAPDF_SOURCEMARK_MAX + 2, 'A') +
                                "\nstartxref\n9\n%%EOF\n"},
        {"no offset", ">>\n" DYNAPDF_SOURCEMARK "612E786D6C\nstartxref\n\n%%EOF\n"},
        {"an offset with a leading zero",
         ">>\n" DYNAPDF_SOURCEMARK "612E786D6C\nstartxref\n09\n%%EOF\n"},
        {"an offset beyond 64 bits",
         ">>\n" DYNAPDF_SOURCEMARK "612E786D6C\nstartxref\n99999999999999999999999\n%%EOF\n"},
        {"an offset behind the mark", ende("a.xml", 103)},
        {"CR LF line ends",
         ">>\r\n" DYNAPDF_SOURCEMARK "612E786D6C\r\nstartxref\r\n9\r\n%%EOF\r\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(herkunftsvermerk(fall.ende, 100), std::nullopt);
    }
    // The offset must lie before the mark's line in the file: 100 + 3 is where it begins.
    EXPECT_EQ(herkunftsvermerk(ende("a.xml", 102), 100), "a.xml");
}

// Our own PDF, cut short or added to afterwards, no longer ends in the mark; another's PDF
// carrying the mark anywhere but at its end has none.
TEST(Herkunft, VerstuemmeltOderVerschobenKeinVermerk) {
    const Tempordner ordner;
    schreibeunseres(ordner / "unseres.pdf", "a.xml");
    const std::string unseres = lies(ordner / "unseres.pdf");
    ASSERT_EQ(liesherkunft(ordner / "unseres.pdf").erechnung, "a.xml");
    const std::string marke = ende("a.xml").substr(3);
    const std::size_t stelle = unseres.rfind(DYNAPDF_SOURCEMARK);
    ASSERT_NE(stelle, std::string::npos);
    const struct {
        const char* name;
        std::string bytes;
    } faelle[] = {
        {"last byte missing", unseres.substr(0, unseres.size() - 1)},
        {"cut in the mark", unseres.substr(0, stelle + 20)},
        {"cut in the middle", unseres.substr(0, unseres.size() / 2)},
        {"an update appended",
         unseres +
             "1 0 obj\n<< >>\nendobj\nxref\n1 1\n0000000000 00000 n \ntrailer\n<< /Size 2 "
             ">>\nstartxref\n" +
             std::to_string(unseres.size() + 21) + "\n%%EOF\n"},
        {"bytes after the end", unseres + "\n"},
        {"the mark copied to the start",
         "%PDF-1.7\n" + marke + unseres.substr(0, stelle) + "startxref\n9\n%%EOF\n"},
        {"the mark 4 KiB before the end",
         unseres + "%" + std::string(kHerkunftsende, 'x') + "\nstartxref\n9\n%%EOF\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string pfad = ordner.schreibe("anders.pdf", fall.bytes);
        const Pdfherkunft herkunft = liesherkunft(pfad);
        EXPECT_EQ(herkunft.art, Art::unvermerkt);
        EXPECT_EQ(herkunft.erechnung, "");
    }
}

// However large the file, only its first and last bytes are read.
TEST(Herkunft, EineRiesigeDateiKostetEinenKleinenRest) {
    const Tempordner ordner;
    const std::string pfad = ordner / "riesig.pdf";
    { std::ofstream(pfad, std::ios::binary) << "%PDF-1.7\n"; }
    // 64 GiB, sparse: nothing of it takes room on the disk.
    constexpr off_t kGroesse = off_t{64} << 30;
    const std::string schluss = ende("a.xml");
    {
        const int fd = ::open(pfad.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        if (::ftruncate(fd, kGroesse) != 0) {
            ::close(fd);
            GTEST_SKIP() << "the file system takes no file of 64 GiB";
        }
        ASSERT_EQ(::pwrite(fd, schluss.data(), schluss.size(),
                           kGroesse - static_cast<off_t>(schluss.size())),
                  static_cast<ssize_t>(schluss.size()));
        ::close(fd);
    }
    // Each look at the count reads the count's file too, about as much as between two looks;
    // its size moves by a byte or two where one of its numbers gains a digit, so the bound
    // leaves room for that, far below anything that reads more than the file's end.
    const std::uint64_t erster = gelesen();
    const std::uint64_t vorher = gelesen();
    const Pdfherkunft herkunft = liesherkunft(pfad);
    const std::uint64_t danach = gelesen();
    EXPECT_EQ(herkunft.art, Art::vermerkt);
    EXPECT_EQ(herkunft.erechnung, "a.xml");
    EXPECT_LE(danach - vorher - (vorher - erster), kHerkunftsende + 5 + 64);

    // The same far from the end: zeros there, no mark.
    {
        const int fd = ::open(pfad.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kGroesse + 1), 0);
        ::close(fd);
    }
    EXPECT_EQ(liesherkunft(pfad).art, Art::unvermerkt);
}

}  // namespace
}  // namespace tolvek::test
