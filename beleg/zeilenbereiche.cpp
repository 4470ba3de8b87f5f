/*
 * Finds each direct line child of the document element by scanning the text markup by markup.
 * markupart classifies what starts at each '<', markupende finds where it ends, and a depth count
 * tells when a line closes. Any encoding, declaration or structure that separate parses of the
 * pieces could read differently ends the scan with nothing.
 */
#include "beleg/zeilenbereiche.h"

#include "text/markup.h"
#include "text/xmlfehler.h"
#include "text/xmlname.h"

namespace tolvek {

std::optional<Zeilenbereiche> zeilenbereiche(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        i = 3;
    } else if (!text.empty() && (text[0] == '\xFE' || text[0] == '\xFF')) {
        return std::nullopt;  // UTF-16 or UTF-32 with a byte order mark
    }
    if (text.substr(0, 4).find('\0') != std::string_view::npos) {
        return std::nullopt;  // and without one
    }
    // The pieces are parsed as UTF-8, and the rest of the document as it declares itself.
    if (const auto angabe = kodierungsangabe(text);
        angabe && angabe->klein != "utf-8" && angabe->klein != "utf8") {
        return std::nullopt;
    }
    Zeilenbereiche ergebnis;
    std::string_view zeilenname;
    bool wurzelgesehen = false;
    // Depth 0 is outside the document element and 1 is directly inside it, so line start tags are
    // looked for at depth 1.
    std::size_t tiefe = 0;
    std::size_t zeilenanfang = 0;
    bool inzeile = false;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const Markup m = markupart(text, i);
        // CDATA only inside the document element, a DOCTYPE only before it, as the parser
        // takes them; any other declaration it refuses.
        if ((m == Markup::cdata && tiefe == 0) || (m == Markup::doctype && wurzelgesehen) ||
            m == Markup::deklaration || (m == Markup::endtag && tiefe == 0)) {
            return std::nullopt;
        }
        const std::size_t ende = markupende(text, i, m);
        if (ende == std::string_view::npos) {
            return std::nullopt;
        }
        if (m == Markup::endtag) {
            --tiefe;
            // After the decrement, depth 1 means a direct child of the root just closed. For
            // InvoiceLine, ID, /ID, /InvoiceLine the depth goes 2, 3, 2, 1, and the range from the
            // line's '<' to one past its '>' is stored.
            if (inzeile && tiefe == 1) {
                ergebnis.zeilen.push_back({zeilenanfang, ende});
                inzeile = false;
            }
        } else if (m == Markup::starttag) {
            const std::string_view name = text.substr(i + 1, namensende(text, i + 1) - i - 1);
            if (name.empty()) {
                return std::nullopt;
            }
            // ende is one past the '>', so ende - 2 is the character before it, a '/' in an
            // empty-element tag.
            const bool leer = text[ende - 2] == '/';
            if (tiefe == 0) {
                const std::string_view lokal = lokalname(name);
                // The root is matched by local name, so ubl:Invoice passes, but lines are matched
                // by their full name with the cac prefix.
                if (wurzelgesehen || (lokal != "Invoice" && lokal != "CreditNote")) {
                    return std::nullopt;
                }
                wurzelgesehen = true;
                ergebnis.gutschrift = lokal == "CreditNote";
                zeilenname = ergebnis.gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine";
            } else if (tiefe == 1 && name == zeilenname) {
                zeilenanfang = i;
                inzeile = !leer;
                if (leer) {
                    ergebnis.zeilen.push_back({i, ende});
                }
            }
            if (!leer) {
                ++tiefe;
            }
        }
        i = ende;
    }
    if (!wurzelgesehen || tiefe != 0) {
        return std::nullopt;
    }
    return ergebnis;
}

}  // namespace tolvek
