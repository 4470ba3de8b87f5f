// Every UBL document the conversion writes from the public samples, and the credit note of the
// fixtures, is valid against the OASIS UBL 2.1 schema of its root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "tests/cii/hilfen.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

TEST(Schema, JedesUmgewandelteDokumentIstGueltig) {
    const std::string ordner = scratchordner();
    std::vector<std::string> rechnungen;
    std::vector<std::string> gutschriften;
    for (const std::string& quelle : ciiquellen()) {
        SCOPED_TRACE(quelle);
        const std::string ubl = cii::ciizuubl(lies(quelle));
        const bool gutschrift = ubl.find("\r\n<CreditNote ") != std::string::npos;
        const std::string ziel =
            ordner + "/" + std::filesystem::path(quelle).stem().string() + ".ubl.xml";
        std::ofstream(ziel, std::ios::binary) << ubl;
        (gutschrift ? gutschriften : rechnungen).push_back(ziel);
    }
    EXPECT_EQ(rechnungen.size(), 41U);
    EXPECT_EQ(gutschriften.size(), 1U);

    const std::string schemas = TOLVEK_UBL_SCHEMAS;
    const std::string bericht = ordner + "/xmllint.txt";
    EXPECT_EQ(xmllint(schemas + "/maindoc/UBL-Invoice-2.1.xsd", rechnungen, bericht), 0)
        << lies(bericht);
    EXPECT_EQ(xmllint(schemas + "/maindoc/UBL-CreditNote-2.1.xsd", gutschriften, bericht), 0)
        << lies(bericht);

    // The check itself finds a fault: an invoice whose elements are out of order.
    std::string falsch = lies(rechnungen.front());
    const std::size_t id = falsch.find("<cbc:IssueDate>");
    const std::size_t ende = falsch.find("\r\n", id) + 2;
    const std::string zeile = falsch.substr(id, ende - id);
    falsch.erase(id, ende - id);
    falsch.insert(falsch.rfind("</Invoice>"), zeile);
    std::ofstream(ordner + "/falsch.xml", std::ios::binary) << falsch;
    EXPECT_NE(xmllint(schemas + "/maindoc/UBL-Invoice-2.1.xsd", {ordner + "/falsch.xml"}, bericht),
              0);
}

}  // namespace
}  // namespace tolvek::test
