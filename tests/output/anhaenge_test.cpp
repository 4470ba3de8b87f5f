// The attachments of the public sample e-invoices, rendered into our PDF by the PDF library:
// each one comes back from the PDF under its safe name, with its MIME type and its exact bytes,
// and qpdf finds nothing wrong with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lauf/renderlauf.h"
#include "output/pdfausgabe.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/pdfanlagen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// The samples that carry at least one file.
std::vector<std::string> mitanhaengen() {
    std::vector<std::string> dateien;
    for (const char* ordner : {TOLVEK_UBL_CORPUS, TOLVEK_CII_CORPUS}) {
        for (const std::string& datei : xmldateien(ordner)) {
            const std::string inhalt = lies(datei);
            if (inhalt.find("EmbeddedDocumentBinaryObject") != std::string::npos ||
                inhalt.find("AttachmentBinaryObject") != std::string::npos) {
                dateien.push_back(datei);
            }
        }
    }
    return dateien;
}

TEST(Korpusanhaenge, JederAnhangKommtBytegenauAusDemPdf) {
    const std::vector<std::string> dateien = mitanhaengen();
    ASSERT_FALSE(dateien.empty());
    std::unique_ptr<TPDF> bibliothek;
    std::size_t geprueft = 0;
    for (const std::string& quelle : dateien) {
        SCOPED_TRACE(quelle);
        Tempordner ordner;
        const std::string datei = ordner / fs::path(quelle).filename().string();
        fs::copy_file(quelle, datei);
        PdfAusgabe ausgabe(bibliothek);
        Hauptfelder felder;
        const Renderergebnis lauf = rendere(felder, datei, false, ausgabe);
        ASSERT_TRUE(lauf.beleg);
        std::vector<Eingebettet> erwartet;
        for (std::size_t i = 0; i < lauf.anhangnamen.size(); ++i) {
            if (!lauf.anhangnamen[i].empty()) {
                const Anhang& a = lauf.beleg->anhaenge[i];
                erwartet.push_back({lauf.anhangnamen[i], a.mime.value_or(""), "", *a.inhalt});
            }
        }
        EXPECT_FALSE(erwartet.empty());
        EXPECT_EQ(qpdfpruefung(lauf.pdf), "");
        std::vector<std::string> meldungen;
        const std::vector<Eingebettet> gelesen = eingebettete(lauf.pdf, &meldungen);
        EXPECT_EQ(meldungen, std::vector<std::string>{});
        ASSERT_EQ(gelesen.size(), erwartet.size());
        for (std::size_t i = 0; i < gelesen.size(); ++i) {
            EXPECT_EQ(gelesen[i].name, erwartet[i].name);
            EXPECT_EQ(gelesen[i].mimetyp, erwartet[i].mimetyp);
            EXPECT_TRUE(gelesen[i].daten == erwartet[i].daten) << erwartet[i].name;
            ++geprueft;
        }
    }
    RecordProperty("anhaenge", static_cast<int>(geprueft));
}

}  // namespace
}  // namespace tolvek::test
