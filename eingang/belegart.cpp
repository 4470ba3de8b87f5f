// The document kind: one forward scan over the markup of the bytes in memory.
#include "eingang/belegart.h"

#include <cstddef>
#include <string_view>

#include "text/markup.h"
#include "text/xmlname.h"

namespace tolvek {

namespace {

bool namensanfang(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || b >= 0x80;
}

// The kind a start tag's name gives, or keine.
Belegart art(std::string_view name) {
    const std::string_view lokal = lokalname(name);
    if (lokal == "Invoice") {
        return Belegart::rechnung;
    }
    if (lokal == "CreditNote") {
        return Belegart::gutschrift;
    }
    if (lokal == "CrossIndustryInvoice") {
        return Belegart::cii;
    }
    if (lokal == "CrossIndustryDocument") {
        return Belegart::zugferd1;
    }
    return Belegart::keine;
}

// A start tag is passed over by its name alone: what follows it is searched for the next "<",
// so a stray "<" that begins no name costs one byte, and a tag whose quoted value never ends
// costs no scan to the end of the text.
Belegart suche(std::string_view puf) {
    std::size_t pos = 0;
    for (;;) {
        pos = puf.find('<', pos);
        if (pos == std::string_view::npos || pos + 1 >= puf.size()) {
            return Belegart::keine;
        }
        const Markup m = markupart(puf, pos);
        if (m == Markup::starttag) {
            if (!namensanfang(puf[pos + 1])) {
                ++pos;
                continue;
            }
            const std::size_t ende = namensende(puf, pos + 1);
            const Belegart gefunden = art(puf.substr(pos + 1, ende - pos - 1));
            if (gefunden != Belegart::keine) {
                return gefunden;
            }
            pos = ende;
            continue;
        }
        pos = markupende(puf, pos, m);
        if (pos == std::string_view::npos) {
            return Belegart::keine;
        }
    }
}

}  // namespace

Belegart belegart(std::string_view bytes) {
    // A Ctrl-Z ends the text for the letter's reader, so it ends the search for the kind too.
    return suche(bytes.substr(0, bytes.find('\x1a')));
}

}  // namespace tolvek
