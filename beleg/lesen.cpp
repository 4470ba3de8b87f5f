/*
 * Helpers shared by the reader's parts. They turn an element's own text, a child's text or an
 * attribute into optional fields, and read a numeric element into a Zahl. When such a text is no
 * number, the run adds a finding to the Beleg that quotes the value shortened by kurz.
 */
#include "beleg/lesen.h"

#include <cstddef>
#include <utility>

namespace tolvek::lesen {

std::string text(pugi::xml_node e) {
    std::string t;
    for (pugi::xml_node k = e.first_child(); k; k = k.next_sibling()) {
        // Only direct text nodes count: for "a<b>x</b>c" the result is "ac".
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) {
            t += k.value();
        }
    }
    return t;
}

Feld kindtext(pugi::xml_node e, const char* name) {
    const pugi::xml_node k = e.child(name);
    if (!k) {
        return std::nullopt;
    }
    return text(k);
}

Feld attribut(pugi::xml_node e, const char* name) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a) {
        return std::nullopt;
    }
    return std::string(a.value());
}

Kennung kennung(pugi::xml_node e, const char* schema) {
    // A missing scheme attribute leaves an empty scheme, as pugixml returns "" for an absent
    // attribute's value.
    return Kennung{text(e), e.attribute(schema).value(), {}};
}

std::string kurz(std::string_view wert) {
    constexpr std::size_t kLaenge = 40;
    if (wert.size() <= kLaenge) {
        return std::string(wert);
    }
    std::size_t ende = kLaenge;
    // Continuation bytes are stepped back over so a UTF-8 character is never split. If the
    // character at byte 39 spans bytes 39 and 40, the cut falls at 39 and the ellipsis follows.
    while (ende > 0 && (static_cast<unsigned char>(wert[ende]) & 0xC0) == 0x80) {
        --ende;
    }
    return std::string(wert.substr(0, ende)) + "\xE2\x80\xA6";
}

Zahlfeld Lauf::zahl(pugi::xml_node e, const char* einheit, const char* begriff,
                    std::string_view ort) const {
    if (!e) {
        return std::nullopt;
    }
    // The raw text is kept even when it does not parse, and a missing unit attribute gives an
    // empty unit.
    Zahl z{text(e), std::nullopt, einheit ? e.attribute(einheit).value() : ""};
    z.wert = Dezimal::lies(z.text);
    if (!z.wert) {
        std::string wo = "\xE2\x80\x9E" + std::string(begriff) + "\xE2\x80\x9C";
        if (!ort.empty()) {
            wo += " (" + std::string(ort) + ")";
        }
        hinweis("BETRAG", "Der Wert '" + kurz(z.text) + "' in " + wo + " ist keine Zahl.");
    }
    return z;
}

void Lauf::hinweis(const char* regel, std::string text) const {
    beleg.hinweise.push_back(Befund{regel, std::move(text)});
}

}  // namespace tolvek::lesen
