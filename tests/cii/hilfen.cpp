/*
 * Helpers for the CII tests. ciikorpus reads the corpus manifest into pairs of CII file and UBL
 * twin, and ciiquellen turns those pairs into full paths. ublwert parses a UBL string with pugixml
 * and walks a slash path below its root. xmllint starts the validator as a child process and waits
 * for it to finish.
 */
#include "tests/cii/hilfen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

#include <pugixml.hpp>

extern char** environ;

namespace tolvek::test {

std::vector<Zwilling> ciikorpus() {
    std::vector<Zwilling> alle;
    for (const std::vector<std::string>& spalten :
         manifestzeilen(std::string(TOLVEK_CII_CORPUS) + "/MANIFEST.tsv")) {
        // Rows with fewer than six columns are skipped rather than indexed past their end; "-" in
        // column 5 becomes an empty twin.
        if (spalten.size() < 6) {
            continue;
        }
        alle.push_back({spalten[0], spalten[5] == "-" ? std::string() : spalten[5]});
    }
    return alle;
}

std::vector<std::string> ciiquellen() {
    std::vector<std::string> quellen;
    for (const Zwilling& z : ciikorpus()) {
        quellen.push_back(std::string(TOLVEK_CII_CORPUS) + "/" + z.cii);
    }
    quellen.push_back(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml");
    return quellen;
}

std::string ublwert(const std::string& ubl, const std::string& pfad) {
    pugi::xml_document doc;
    if (!doc.load_buffer(ubl.data(), ubl.size())) {
        return "(kein XML)";
    }
    std::string elemente = pfad;
    std::string attribut;
    const std::size_t at = pfad.find('@');
    if (at != std::string::npos) {
        // For "cbc:ID/@schemeID" the '@' is at index 7, and substr(0, 6) drops both the '/' and
        // the '@', leaving "cbc:ID"; a lone "@a" reads an attribute of the root.
        elemente = pfad.substr(0, at == 0 ? 0 : at - 1);
        attribut = pfad.substr(at + 1);
    }
    pugi::xml_node n = doc.document_element();
    std::istringstream schritte(elemente);
    for (std::string s; n && std::getline(schritte, s, '/');) {
        n = n.child(s.c_str());
    }
    if (!n) {
        return "(fehlt)";
    }
    if (!attribut.empty()) {
        const pugi::xml_attribute a = n.attribute(attribut.c_str());
        return a ? a.value() : "(fehlt)";
    }
    // An element that exists but has no text gives "", not "(fehlt)", which lets tests tell an
    // empty value from a missing element.
    return n.text().get();
}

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
    // posix_spawn does no PATH search, so TOLVEK_XMLLINT must be a path. The child's stderr goes
    // to bericht, truncated on every call, so a shared report file holds only the last run.
    const int fehler = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tolvek::test
