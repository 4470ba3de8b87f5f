// tolvek-render on CII e-invoices: the PDF beside each, with --ubl the converted UBL named as
// the PDF is, never over the input; and the error for a file that is no e-invoice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

struct Ergebnis {
    int status = -1;
    std::vector<std::string> zeilen;  // standard output
    std::string fehler;
};

// tolvek-render with the arguments, its standard output as lines.
Ergebnis tolvekrender(const std::vector<std::string>& argumente, const std::string& ordner) {
    const Programmlauf lauf = starte(TOLVEK_RENDER, argumente, ordner);
    Ergebnis e;
    e.status = lauf.status;
    std::istringstream aus(lauf.aus);
    for (std::string z; std::getline(aus, z);) {
        e.zeilen.push_back(z);
    }
    e.fehler = lauf.fehler;
    return e;
}

std::vector<std::string> ubldateien(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) {
        const std::string n = e.path().filename().string();
        if (n.size() > 8 && n.substr(n.size() - 8) == ".ubl.xml") {
            namen.push_back(n);
        }
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Every public CII sample and the credit note: a PDF each, and its UBL beside it under the
// PDF's name, numbered alike where numbers repeat.
TEST(TolvekRenderUbl, JedeCiiRechnungMitIhremUbl) {
    const std::string ordner = scratchordner();
    std::vector<std::string> dateien;
    for (const auto& e : fs::directory_iterator(TOLVEK_CII_CORPUS)) {
        if (e.path().extension() == ".xml") {
            dateien.push_back(ordner + "/" + e.path().filename().string());
            fs::copy_file(e.path(), dateien.back());
        }
    }
    std::sort(dateien.begin(), dateien.end());
    dateien.push_back(ordner + "/gutschrift.xml");
    fs::copy_file(TOLVEK_CII_FIXTURES "/gutschrift.xml", dateien.back());
    ASSERT_EQ(dateien.size(), 42U);

    std::vector<std::string> argumente = {"--ubl"};
    argumente.insert(argumente.end(), dateien.begin(), dateien.end());
    const Ergebnis e = tolvekrender(argumente, ordner);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.fehler, "");
    ASSERT_EQ(e.zeilen.size(), 2 * dateien.size());
    int nummeriert = 0;
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        const std::string& pdf = e.zeilen[2 * i];
        const std::string& ubl = e.zeilen[2 * i + 1];
        SCOPED_TRACE(dateien[i] + " -> " + pdf);
        ASSERT_EQ(pdf.substr(pdf.size() - 4), ".pdf");
        EXPECT_EQ(ubl, pdf.substr(0, pdf.size() - 4) + ".ubl.xml");
        EXPECT_EQ(fs::path(pdf).parent_path(), fs::path(ordner));
        nummeriert += pdf.find(" (2).pdf") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lies(ubl), cii::ciizuubl(lies(dateien[i])));
        const Pdf gelesenespdf = liespdf(pdf);
        ASSERT_TRUE(gelesenespdf.geladen);
        EXPECT_GE(gelesenespdf.seiten.size(), 1U);
    }
    EXPECT_GT(nummeriert, 0);  // the samples share numbers
    EXPECT_EQ(e.zeilen.back(), ordner + "/Beleg-GS-2025-007.ubl.xml");
    EXPECT_EQ(zaehle(liespdf(ordner + "/Beleg-GS-2025-007.pdf"), 1, "Gutschrift"), 1);

    // A later call updates its files, as it does the PDFs.
    const Ergebnis wieder = tolvekrender({"--ubl", dateien.back()}, ordner);
    EXPECT_EQ(wieder.status, 0);
    EXPECT_EQ(wieder.zeilen, (std::vector<std::string>{ordner + "/Beleg-GS-2025-007.pdf",
                                                       ordner + "/Beleg-GS-2025-007.ubl.xml"}));
}

// --ubl writes nothing for UBL input, and nothing is written without it.
TEST(TolvekRenderUbl, NurFuerCiiUndNurMitUbl) {
    const std::string ordner = scratchordner();
    const std::string ubl = schreibe(ordner, "rechnung.xml", Rechnung::mitposten(2).xml());
    const std::string cii = ordner + "/gutschrift.xml";
    fs::copy_file(TOLVEK_CII_FIXTURES "/gutschrift.xml", cii);

    const Ergebnis mit = tolvekrender({"--ubl", ubl}, ordner);
    EXPECT_EQ(mit.status, 0) << mit.fehler;
    EXPECT_EQ(mit.zeilen, std::vector<std::string>{ordner + "/Beleg-R-1.pdf"});
    const Ergebnis ohne = tolvekrender({cii}, ordner);
    EXPECT_EQ(ohne.status, 0) << ohne.fehler;
    EXPECT_EQ(ohne.zeilen, std::vector<std::string>{ordner + "/Beleg-GS-2025-007.pdf"});
    EXPECT_EQ(ubldateien(ordner), std::vector<std::string>{});
}

// No output of a call takes the place of any of its inputs: a UBL that would is an error of
// its file, a PDF takes the next numbered name. The input is left as it was.
TEST(TolvekRenderUbl, NieUeberEineEingabe) {
    const std::string gutschrift = lies(TOLVEK_CII_FIXTURES "/gutschrift.xml");
    std::string andere = gutschrift;
    andere.replace(andere.find("GS-2025-007"), 11, "GS-2025-008");
    const std::string ubl = "Beleg-GS-2025-007.ubl.xml";
    const std::string pdf = "Beleg-GS-2025-007.pdf";
    const std::string ersetzen =
        ": Die UBL-Datei w\xC3\xBCrde eine E-Rechnung dieses Aufrufs ersetzen: ";
    struct Fall {
        const char* name;
        std::vector<std::pair<std::string, std::string>> eingaben;  // name, content
        bool ubl;
        std::vector<std::string> zeilen;  // standard output, names in the folder
        std::string fehler;               // standard error after the folder
        int status;
    };
    const std::vector<Fall> faelle = {
        {"its own name", {{ubl, gutschrift}}, true, {pdf}, "/" + ubl + ersetzen, 1},
        {"another input's name",
         {{"a.xml", gutschrift}, {ubl, andere}},
         true,
         {pdf, "Beleg-GS-2025-008.pdf", "Beleg-GS-2025-008.ubl.xml"},
         "/a.xml" + ersetzen,
         1},
        {"a PDF's name",
         {{"a.xml", gutschrift}, {pdf, Rechnung::mitposten(1).xml()}},
         false,
         {"Beleg-GS-2025-007 (2).pdf", "Beleg-R-1.pdf"},
         "",
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ordner = scratchordner();
        std::vector<std::string> argumente;
        if (f.ubl) {
            argumente.push_back("--ubl");
        }
        for (const auto& [name, inhalt] : f.eingaben) {
            argumente.push_back(schreibe(ordner, name, inhalt));
        }
        const Ergebnis e = tolvekrender(argumente, ordner);
        EXPECT_EQ(e.status, f.status) << e.fehler;
        std::vector<std::string> zeilen;
        for (const std::string& z : f.zeilen) {
            zeilen.push_back(ordner + "/" + z);
        }
        EXPECT_EQ(e.zeilen, zeilen);
        if (f.fehler.empty()) {
            EXPECT_EQ(e.fehler, "");
        } else {
            EXPECT_EQ(e.fehler.rfind(ordner + f.fehler, 0), 0u) << e.fehler;
        }
        for (const auto& [name, inhalt] : f.eingaben) {
            EXPECT_TRUE(lies(ordner + "/" + name) == inhalt) << name;
        }
    }
}

TEST(TolvekRenderUbl, KeineERechnung) {
    const std::string ordner = scratchordner();
    const std::string text = schreibe(ordner, "notiz.xml", "Bitte bis Freitag zahlen.\n");
    const std::string gut = schreibe(ordner, "rechnung.xml", Rechnung::mitposten(1).xml());
    const Ergebnis e = tolvekrender({text, gut}, ordner);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.fehler, text +
                            ": Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD "
                            "oder Factur-X).\n");
    EXPECT_EQ(e.zeilen, std::vector<std::string>{ordner + "/Beleg-R-1.pdf"});
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-.pdf"));
}

}  // namespace
}  // namespace tolvek::test
