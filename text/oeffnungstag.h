#pragma once
// Finding an element's opening and closing tags, shared by the block search and the value
// lookup.
//
// The opening tag of open is the literal "<" + open + ">", or "<" + open followed by a blank,
// tab, CR or LF and then anything up to the next ">" (attributes), unless that ">" ends a
// self-closing "/>", which is no opening tag. The leftmost such tag counts. open may carry an
// attribute text itself (cbc:InvoicedQuantity unitCode="C62"); a name is never found as the
// start of a longer name (cbc:ID does not find <cbc:IDx>).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace tolvek {

struct Oeffnungstag {
    int32_t p = 0;       // position of its "<"; 0 when there is no opening tag
    int32_t hinter = 0;  // position of the first byte behind its ">"
};

class Oeffnungssuche {
  public:
    explicit Oeffnungssuche(const Text& open) : kopf_("<" + open) {}

    Oeffnungstag in(std::string_view s) const;

  private:
    Text kopf_;  // "<" + open
};

// The closing tag of close is the literal "</" + close + ">", nothing else.
class Schliesssuche {
  public:
    explicit Schliesssuche(const Text& close) : tag_("</" + close + ">") {}

    // The 1-based position of the leftmost closing tag's "<"; 0 when there is none.
    int32_t in(std::string_view s) const {
        // Most pieces of a file are shorter than any closing tag (empty lines above all).
        if (s.size() < tag_.size()) {
            return 0;
        }
        const std::size_t i = s.find(tag_);
        return i == std::string_view::npos ? 0 : static_cast<int32_t>(i) + 1;
    }

    const Text& tag() const { return tag_; }
    int32_t laenge() const { return static_cast<int32_t>(tag_.size()); }

  private:
    Text tag_;
};

}  // namespace tolvek
