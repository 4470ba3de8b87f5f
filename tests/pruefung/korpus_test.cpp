// The checks over every public sample e-invoice, the CII ones as the UBL they convert to: the
// findings are kept in a golden file, so a change in any rule shows on real invoices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "cii/ciizuubl.h"
#include "pruefung/pruefe.h"
#include "tests/support/dateien.h"
#include "tests/support/golden.h"

namespace tolvek::test {
namespace {

// Every sample's findings, one a line: "ubl/NAME<TAB>RULE<TAB>TEXT"; a sample without any has
// the line "ubl/NAME<TAB>-<TAB>-", so a sample that drops out shows too. A file that fails to
// read fails the test.
TEST(Korpus, BefundeJederRechnung) {
    const std::vector<std::string> ubl = xmldateien(TOLVEK_UBL_CORPUS);
    const std::vector<std::string> cii = xmldateien(TOLVEK_CII_CORPUS);
    ASSERT_FALSE(ubl.empty()) << "no sample e-invoices in " << TOLVEK_UBL_CORPUS;
    ASSERT_FALSE(cii.empty()) << "no CII samples in " << TOLVEK_CII_CORPUS;
    std::string tabelle;
    for (const auto& [art, dateien] : {std::pair{"ubl", &ubl}, std::pair{"cii", &cii}}) {
        for (const std::string& datei : *dateien) {
            const std::string name =
                std::string(art) + "/" + std::filesystem::path(datei).filename().string();
            SCOPED_TRACE(name);
            try {
                const std::string bytes = lies(datei);
                const Beleg b = lesebeleg(std::string(art) == "cii" ? cii::ciizuubl(bytes) : bytes);
                const Befunde befunde = pruefe(b);
                for (const Befund& f : befunde) {
                    tabelle += name + "\t" + f.regel + "\t" + f.text + "\n";
                }
                if (befunde.empty()) {
                    tabelle += name + "\t-\t-\n";
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not read: " << e.what();
            }
        }
    }
    EXPECT_TRUE(stimmtmitgolden("korpus/befunde.tsv", tabelle));
}

}  // namespace
}  // namespace tolvek::test
