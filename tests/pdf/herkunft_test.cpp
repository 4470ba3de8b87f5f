// The e-invoice a PDF of ours was made from: recorded by dynapdf.dll, read back with qpdf.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/herkunft.h"
#include "platform/dynapdf/dynapdf.h"
#include "tests/pdf/baupdf.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

// A one-page PDF written by our library at pfad; quelle: the recorded name, none when empty.
void schreibeunseres(const std::string& pfad, const std::string& quelle) {
    dynapdf_instance* pdf = pdfNewPDF();
    ASSERT_NE(pdf, nullptr);
    EXPECT_NE(pdfCreateNewPDFA(pdf, ""), 0);
    EXPECT_NE(pdfAppend(pdf), 0);
    if (!quelle.empty()) {
        EXPECT_NE(pdfSetSourceNameA(pdf, quelle.c_str()), 0);
    }
    EXPECT_NE(pdfOpenOutputFileA(pdf, pfad.c_str()), 0);
    EXPECT_NE(pdfCloseFile(pdf), 0);
    pdfDeletePDF(pdf);
}

// Whatever bytes the file system gave the name, they come back as they went in.
TEST(Herkunft, DerVermerkteNameKommtUnveraendertZurueck) {
    const Tempordner ordner;
    const char* namen[] = {
        "rechnung.xml",  "a(1)\\b).xml", "M\xC3\xBCller & S\xC3\xB6hne.xml", "\xF0\x9F\x98\x80.pdf",
        "M\xFCller.xml",  // Latin-1, no UTF-8
        "a\nb\r.xml",
    };
    for (const char* name : namen) {
        SCOPED_TRACE(name);
        const std::string pfad = ordner / "Beleg.pdf";
        schreibeunseres(pfad, name);
        EXPECT_EQ(erechnungsname(pfad), std::optional<std::string>(name));
    }
}

// A PDF that records no name is nobody's: ours without one, or another program's, also one
// that fills its document information or puts something else under our entry.
TEST(Herkunft, OhneVermerkKeinName) {
    const Tempordner ordner;
    schreibeunseres(ordner / "unseres.pdf", "");
    EXPECT_EQ(erechnungsname(ordner / "unseres.pdf"), std::nullopt);

    struct Fall {
        const char* name;
        QPDFObjectHandle info;  // the trailer's /Info; null: none
    };
    const Fall faelle[] = {
        {"no Info", QPDFObjectHandle::newNull()},
        {"Info with a title", QPDFObjectHandle::parse("<< /Title (Rechnung 471102) >>")},
        {"our entry as a name",
         QPDFObjectHandle::parse("<< /" DYNAPDF_INFO_SOURCENAME " /a.xml >>")},
        {"our entry as a number", QPDFObjectHandle::parse("<< /" DYNAPDF_INFO_SOURCENAME " 1 >>")},
        {"Info as an array", QPDFObjectHandle::parse("[ (a.xml) ]")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Baupdf b;
        b.seite({"Rechnung 471102"});
        QPDFObjectHandle info = fall.info;
        if (!info.isNull()) {
            b.pdf().getTrailer().replaceKey("/Info", b.pdf().makeIndirectObject(info));
        }
        const std::string pfad = ordner.schreibe("fremd.pdf", b.geschrieben());
        EXPECT_EQ(erechnungsname(pfad), std::nullopt);
    }
}

// What cannot be read as a PDF is an error, never a name and never a wait.
TEST(Herkunft, UnlesbaresIstEinFehler) {
    const Tempordner ordner;
    Baupdf verschlossen;
    verschlossen.seite();
    struct Fall {
        const char* name;
        std::string pfad;
    };
    ::mkfifo((ordner / "fifo.pdf").c_str(), 0600);
    ::mkdir((ordner / "ordner.pdf").c_str(), 0700);
    const Fall faelle[] = {
        {"missing", ordner / "fehlt.pdf"},
        {"FIFO without a writer", ordner / "fifo.pdf"},
        {"folder", ordner / "ordner.pdf"},
        {"empty", ordner.schreibe("leer.pdf", "")},
        {"text", ordner.schreibe("text.pdf", "Rechnung 471102\n")},
        {"damaged", ordner.schreibe("kaputt.pdf", "%PDF-1.7\n1 0 obj\n<< /Type /Catal")},
        {"locked with a password",
         ordner.schreibe("kennwort.pdf", verschlossen.verschluesselt("geheim"))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        try {
            const std::optional<std::string> name = erechnungsname(fall.pfad);
            ADD_FAILURE() << "no error, " << (name ? *name : "no name");
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(fall.pfad), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tolvek::test
