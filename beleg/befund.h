#pragma once
// A finding about an e-invoice: something a clerk should know before paying or filing it,
// which does not stop the document from being laid out.

#include <string>
#include <vector>

namespace tolvek {

struct Befund {
    std::string regel;  // the rule's id ("BR-CO-10", "PDF-XML-1", "ANHANG")
    std::string text;   // one German sentence for a clerk, in UTF-8, naming the figures

    bool operator==(const Befund&) const = default;
};

using Befunde = std::vector<Befund>;

}  // namespace tolvek
