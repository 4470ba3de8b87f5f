// Every UBL document the conversion writes from the public samples, and the credit note of the
// fixtures, is valid against the OASIS UBL 2.1 schema of its root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "tests/cii/hilfen.h"
#include "tests/support/rechnungen.h"

extern char** environ;

namespace tolvek::test {
namespace {

// Runs xmllint on the files against one schema; returns its exit status, its report in bericht.
int xmllint(const std::string& schema, const std::vector<std::string>& dateien,
            const std::string& bericht) {
    std::vector<std::string> argumente = {TOLVEK_XMLLINT, "--noout", "--nonet", "--schema", schema};
    argumente.insert(argumente.end(), dateien.begin(), dateien.end());
    std::vector<char*> argv;
    for (std::string& a : argumente) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 2, bericht.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int fehler = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Schema, JedesUmgewandelteDokumentIstGueltig) {
    const std::string ordner = scratchordner();
    std::vector<std::string> rechnungen;
    std::vector<std::string> gutschriften;
    std::vector<std::string> quellen;
    for (const Zwilling& z : ciikorpus()) {
        quellen.push_back(std::string(TOLVEK_CII_CORPUS) + "/" + z.cii);
    }
    quellen.push_back(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml");
    for (const std::string& quelle : quellen) {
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
