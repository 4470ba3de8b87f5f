// The GiroCode as a banking app meets it: the sheet's page of the written PDF rasterised by
// poppler and scanned by zbar gives exactly the transfer the invoice asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"
#include "zahlcode/girocode.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// What zbar reads on the page of the PDF, as bytes; its exit status 4 means no code at all.
Programmlauf gescannt(const std::string& pdf, int seite, const std::string& ordner) {
    const std::string bild = ordner + "/seite";
    const Programmlauf raster = starte("pdftoppm",
                                       {"-f", std::to_string(seite), "-l", std::to_string(seite),
                                        "-r", "200", "-gray", "-png", "-singlefile", pdf, bild},
                                       ordner);
    EXPECT_EQ(raster.status, 0) << raster.fehler;
    return starte("zbarimg", {"--raw", "-q", "-Sbinary", bild + ".png"}, ordner);
}

TEST(Girocode, ScannerLiestVomBeiblattDieUeberweisung) {
    const std::string ordner = scratchordner();
    const std::string datei = ordner + "/voll.xml";
    fs::copy_file(fixture("invoices/voll.xml"), datei);
    const Programmlauf lauf = starte(TOLVEK_RENDER, {datei}, ordner);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const std::string pdf = lauf.aus.substr(0, lauf.aus.find('\n'));

    const std::optional<Girocode> erwartet = girocode(lesebeleg(lies(datei)));
    ASSERT_TRUE(erwartet.has_value());
    // The letter is one page; the sheet with the code the second.
    const Programmlauf scan = gescannt(pdf, 2, ordner);
    ASSERT_EQ(scan.status, 0) << scan.fehler;
    EXPECT_EQ(scan.aus, erwartet->nutzlast);
    EXPECT_EQ(scan.aus.rfind("BCD\n002\n1\nSCT\n", 0), 0U);
    EXPECT_NE(scan.aus.find("\nDE02120300000000202051\nEUR172.50\n\n\nRechnung RE-4711"),
              std::string::npos);
}

// No code where the invoice asks for no transfer, and none without the sheet.
TEST(Girocode, KeinCodeOhneUeberweisungOderOhneBeiblatt) {
    struct Fall {
        const char* name;
        std::string fixturename;
        std::vector<std::string> schalter;
        int seite;
    };
    const std::vector<Fall> faelle = {
        {"credit note", "beleg/gutschrift.xml", {}, 2},
        {"without the sheet", "invoices/voll.xml", {"--ohne-beiblatt"}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ordner = scratchordner() + "/" + std::to_string(&f - faelle.data());
        fs::create_directories(ordner);
        const std::string datei = ordner + "/" + fs::path(f.fixturename).filename().string();
        fs::copy_file(fixture(f.fixturename), datei);
        std::vector<std::string> argumente = f.schalter;
        argumente.push_back(datei);
        const Programmlauf lauf = starte(TOLVEK_RENDER, argumente, ordner);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        const std::string pdf = lauf.aus.substr(0, lauf.aus.find('\n'));
        const Programmlauf scan = gescannt(pdf, f.seite, ordner);
        EXPECT_EQ(scan.status, 4) << scan.aus;
        EXPECT_EQ(scan.aus, "");
    }
}

}  // namespace
}  // namespace tolvek::test
