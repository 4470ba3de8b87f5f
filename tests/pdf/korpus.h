#pragma once
// The public hybrid PDFs of tests/corpus/pdf as their manifest lists them.

#include <string>
#include <vector>

namespace tolvek::test {

struct Hybrid {
    std::string datei;   // the PDF's file name in the corpus folder
    std::string anhang;  // the embedded file's name as pdfdetach lists it
    std::string wurzel;  // {namespace}local name of the embedded XML's root; "-" for none
};
std::vector<Hybrid> pdfkorpus();
// The path of a corpus PDF.
std::string korpuspfad(const std::string& datei);

}  // namespace tolvek::test
