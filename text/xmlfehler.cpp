/*
 * Turns the parser's status into a German phrase and builds the "kein gültiges XML" messages with
 * a byte position. It also checks the raw bytes before any parse: the declared encoding against a
 * list of known names, and the count of nodes the parser would keep against a memory bound. Each
 * check returns an empty string when it finds nothing to report.
 */
#include "text/xmlfehler.h"

namespace tolvek {

// A status without a phrase of its own falls to the default text, so every status gives a string
// literal with static lifetime.
const char* xmlfehler(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_ok:
            return "kein Fehler";
        case pugi::status_out_of_memory:
            return "zu wenig Arbeitsspeicher";
        case pugi::status_unrecognized_tag:
            return "ein Zeichen nach \xE2\x80\x9E<\xE2\x80\x9C, mit dem kein Tag beginnt";
        case pugi::status_bad_pi:
            return "eine fehlerhafte Verarbeitungsanweisung oder XML-Deklaration";
        case pugi::status_bad_comment:
            return "ein fehlerhafter Kommentar";
        case pugi::status_bad_cdata:
            return "ein fehlerhafter CDATA-Abschnitt";
        case pugi::status_bad_doctype:
            return "eine fehlerhafte Dokumenttyp-Deklaration";
        case pugi::status_bad_pcdata:
            return "ein fehlerhafter Text";
        case pugi::status_bad_start_element:
            return "ein fehlerhaftes Start-Tag";
        case pugi::status_bad_attribute:
            return "ein fehlerhaftes Attribut";
        case pugi::status_bad_end_element:
            return "ein fehlerhaftes End-Tag";
        case pugi::status_end_element_mismatch:
            return "ein End-Tag, das nicht zum offenen Element passt, oder ein Element, das "
                   "nicht geschlossen wird";
        case pugi::status_no_document_element:
            return "kein Wurzelelement";
        default:
            return "ein Fehler beim Lesen";
    }
}

std::string keingueltigesxml(const pugi::xml_parse_result& ergebnis) {
    return "kein g\xC3\xBCltiges XML (" + std::string(xmlfehler(ergebnis.status)) + ", Byte " +
           std::to_string(ergebnis.offset) + ")";
}

// For a declaration such as <?xml version="1.0" encoding="UTF-8"?>, name is "UTF-8", klein is
// "utf-8" and stelle is 30. stelle is the 0-based position of the name's first byte in bytes,
// counting a byte order mark.
std::optional<Kodierungsangabe> kodierungsangabe(std::string_view bytes) {
    const std::size_t anfang = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.substr(anfang, 5) != "<?xml") {
        return std::nullopt;
    }
    // The declaration has to be closed; "encoding" is only searched inside it.
    const std::size_t zu = bytes.find("?>", anfang);
    if (zu == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view deklaration = bytes.substr(anfang, zu - anfang);
    std::size_t p = deklaration.find("encoding");
    if (p == std::string_view::npos) {
        return std::nullopt;
    }
    p = deklaration.find_first_of("\"'", p);
    if (p == std::string_view::npos) {
        return std::nullopt;
    }
    // The value ends at the next quote of the same kind as the one that opened it.
    const std::size_t ende = deklaration.find(deklaration[p], p + 1);
    if (ende == std::string_view::npos) {
        return std::nullopt;
    }
    Kodierungsangabe angabe{deklaration.substr(p + 1, ende - p - 1), {}, anfang + p + 1};
    // Only A to Z are lowered, byte by byte, so the result does not depend on a locale.
    for (const char c : angabe.name) {
        angabe.klein += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return angabe;
}

// Returns empty when there is no declaration or the name is one of the listed names; the compare
// uses the lowered copy, so any case of a listed name passes.
std::string unbekanntekodierung(std::string_view bytes) {
    const std::optional<Kodierungsangabe> angabe = kodierungsangabe(bytes);
    if (!angabe) {
        return {};
    }
    for (const char* bekannt :
         {"utf-8", "utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le", "utf-32be", "iso-8859-1",
          "iso_8859-1", "latin1", "latin-1", "us-ascii", "ascii"}) {
        if (angabe->klein == bekannt) {
            return {};
        }
    }
    return "kein g\xC3\xBCltiges XML (eine unbekannte Zeichenkodierung \"" +
           std::string(angabe->name) + "\", Byte " + std::to_string(angabe->stelle) + ")";
}

std::string zudicht(std::string_view bytes) {
    // The parser keeps a node for each element, each text that is not white space alone and
    // each attribute: a "<" that does not begin an end tag, an end tag right behind text, a
    // "=". Counted so, they bound its nodes from above.
    std::size_t knoten = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '=') {
            ++knoten;
        } else if (c == '<') {
            const bool endtag = i + 1 < bytes.size() && bytes[i + 1] == '/';
            const bool nachtext = i > 0 && bytes[i - 1] != '>' && bytes[i - 1] != '\n' &&
                                  bytes[i - 1] != '\r' && bytes[i - 1] != ' ' &&
                                  bytes[i - 1] != '\t';
            // "<a>x</a>" counts 2, because the "</" follows text. "<a>\n</a>" counts 1, because a
            // line break, blank, tab or ">" before the "</" is not counted as text.
            knoten += static_cast<std::size_t>(!endtag || nachtext);
        }
    }
    constexpr std::size_t knotengroesse = 64;
    constexpr std::size_t sockel = std::size_t{64} << 20;
    // The bound grows by 8 bytes per input byte plus a 64 MiB base, taking 64 bytes a node: a
    // 1,000,000-byte text allows (8,000,000 + 67,108,864) / 64 = 1,173,576 nodes.
    if (knoten <= (8 * bytes.size() + sockel) / knotengroesse) {
        return {};
    }
    return "zu dicht mit XML-Elementen besetzt, um sie im Arbeitsspeicher zu lesen (" +
           std::to_string(knoten) + " Elemente, Texte und Attribute in " +
           std::to_string(bytes.size()) + " Bytes)";
}

}  // namespace tolvek
