#include "text/markup.h"

#include "text/xmlname.h"

namespace tolvek {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// One past the first schluss at or after ab; npos when there is none.
std::size_t hinter(std::string_view text, std::string_view schluss, std::size_t ab) {
    const std::size_t p = text.find(schluss, ab);
    return p == npos ? npos : p + schluss.size();
}

bool steht(std::string_view text, std::size_t i, std::string_view anfang) {
    return text.substr(i, anfang.size()) == anfang;
}

// The end of a DOCTYPE whose name and identifiers begin at p. A quoted text (a system
// identifier, an entity's value) may hold any of "[", "]" and ">", and so may a comment or an
// instruction in the internal subset.
std::size_t hinterdoctype(std::string_view text, std::size_t p) {
    bool teilmenge = false;
    while (p < text.size()) {
        const char c = text[p];
        if (c == '"' || c == '\'') {
            p = hinter(text, std::string_view(&c, 1), p + 1);
        } else if (teilmenge && steht(text, p, "<!--")) {
            p = hinter(text, "-->", p + 4);
        } else if (teilmenge && steht(text, p, "<?")) {
            p = hinter(text, "?>", p + 2);
        } else if (c == '>' && !teilmenge) {
            return p + 1;
        } else {
            if (c == '[') {
                teilmenge = true;
            } else if (c == ']') {
                teilmenge = false;
            }
            ++p;
        }
        if (p == npos) {
            return npos;
        }
    }
    return npos;
}

// The end of a start tag whose attributes begin at p: a quoted value may hold ">".
std::size_t hintertag(std::string_view text, std::size_t p) {
    while (p < text.size()) {
        const char c = text[p];
        if (c == '>') {
            return p + 1;
        }
        if (c == '"' || c == '\'') {
            p = hinter(text, std::string_view(&c, 1), p + 1);
            if (p == npos) {
                return npos;
            }
        } else {
            ++p;
        }
    }
    return npos;
}

}  // namespace

Markup markupart(std::string_view text, std::size_t i) {
    if (steht(text, i, "</")) {
        return Markup::endtag;
    }
    if (steht(text, i, "<?")) {
        return Markup::anweisung;
    }
    if (!steht(text, i, "<!")) {
        return Markup::starttag;
    }
    if (steht(text, i, "<!--")) {
        return Markup::kommentar;
    }
    if (steht(text, i, "<![CDATA[")) {
        return Markup::cdata;
    }
    return steht(text, i, "<!DOCTYPE") ? Markup::doctype : Markup::deklaration;
}

std::size_t markupende(std::string_view text, std::size_t i, Markup art) {
    switch (art) {
        case Markup::starttag:
            return hintertag(text, namensende(text, i + 1));
        case Markup::kommentar:
            return hinter(text, "-->", i + 4);
        case Markup::cdata:
            return hinter(text, "]]>", i + 9);
        case Markup::anweisung:
            return hinter(text, "?>", i + 2);
        case Markup::doctype:
            return hinterdoctype(text, i + 9);
        case Markup::endtag:
        case Markup::deklaration:
            break;
    }
    return hinter(text, ">", i + 2);
}

std::size_t namensende(std::string_view text, std::size_t i) {
    while (i < text.size() && !leerraum(text[i]) && text[i] != '/' && text[i] != '>') {
        ++i;
    }
    return i;
}

}  // namespace tolvek
