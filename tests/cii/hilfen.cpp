#include "tests/cii/hilfen.h"

#include <gtest/gtest.h>

#include <sstream>

#include <pugixml.hpp>

namespace tolvek::test {

std::vector<Zwilling> ciikorpus() {
    std::vector<Zwilling> alle;
    std::istringstream manifest(lies(std::string(TOLVEK_CII_CORPUS) + "/MANIFEST.tsv"));
    std::string zeile;
    std::getline(manifest, zeile);  // the column heads
    while (std::getline(manifest, zeile)) {
        std::vector<std::string> spalten;
        std::istringstream felder(zeile);
        for (std::string s; std::getline(felder, s, '\t');) {
            spalten.push_back(s);
        }
        if (spalten.size() < 6) {
            continue;
        }
        alle.push_back({spalten[0], spalten[5] == "-" ? std::string() : spalten[5]});
    }
    return alle;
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
    return n.text().get();
}

}  // namespace tolvek::test
