#pragma once
// What the CII tests share: the corpus and its twins, a converted document's
// values by path.

#include <string>
#include <vector>

#include "tests/support/dateien.h"

namespace tolvek::test {

// A CII file of the public samples and the UBL file of the same business case ("" for none),
// as the corpus manifest lists them.
struct Zwilling {
    std::string cii;
    std::string ubl;
};
std::vector<Zwilling> ciikorpus();
// Every CII sample of the corpus and the credit note of the fixtures, as paths.
std::vector<std::string> ciiquellen();

// The text of the first element at a path of a UBL document ("cac:Item/cbc:Name", below the
// root), or "(fehlt)" when there is none; "@name" at the end reads an attribute.
std::string ublwert(const std::string& ubl, const std::string& pfad);

// Runs xmllint on the files against one schema; returns its exit status, its report in the
// file bericht.
int xmllint(const std::string& schema, const std::vector<std::string>& dateien,
            const std::string& bericht);

}  // namespace tolvek::test
