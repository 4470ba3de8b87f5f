#include "beleg/lesebeleg.h"

#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "beleg/lesen.h"
#include "cii/xmlfehler.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

// The local name behind the prefix and colon.
const char* lokalname(pugi::xml_node e) {
    const char* name = e.name();
    const char* doppelpunkt = std::strrchr(name, ':');
    return doppelpunkt ? doppelpunkt + 1 : name;
}

bool istbeleg(pugi::xml_node e) {
    const char* name = lokalname(e);
    return std::strcmp(name, "Invoice") == 0 || std::strcmp(name, "CreditNote") == 0;
}

// The first Invoice or CreditNote in document order, walked without recursion: an envelope may
// nest it as deep as it likes.
pugi::xml_node findebeleg(const pugi::xml_document& doc) {
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            if (istbeleg(n)) {
                return n;
            }
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
        }
        if (n) {
            n = n.next_sibling();
        }
    }
    return {};
}

Beleg lies(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis) {
    if (!ergebnis) {
        throw Exception("Die UBL-Rechnung ist " + keingueltigesxml(ergebnis) + ".");
    }
    const pugi::xml_node wurzel = findebeleg(doc);
    if (!wurzel) {
        throw Exception("Die Datei enth\xC3\xA4lt keine UBL-Rechnung.");
    }

    Beleg beleg;
    beleg.gutschrift = std::strcmp(lokalname(wurzel), "CreditNote") == 0;
    lesen::Lauf lauf{beleg};
    // Each child belongs to one group at most. The lines are asked first: a long invoice is
    // nearly all lines.
    using Teil = bool (*)(lesen::Lauf&, pugi::xml_node);
    constexpr Teil kTeile[] = {lesen::positionen, lesen::dokument,   lesen::parteien,
                               lesen::zahlung,    lesen::abrechnung, lesen::anhaenge};
    for (const pugi::xml_node k : wurzel.children()) {
        if (k.type() != pugi::node_element) {
            continue;
        }
        for (const Teil teil : kTeile) {
            if (teil(lauf, k)) {
                break;
            }
        }
    }
    lesen::positionenlesen(lauf);
    if (beleg.gutschrift) {
        // A CreditNote has no DueDate; its payment means carry the date, or else its payment
        // terms, where the letter finds it too.
        for (const Zahlungsweg& z : beleg.zahlungswege) {
            if (z.faellig) {
                beleg.faellig = z.faellig;
                break;
            }
        }
        if (!beleg.faellig) {
            beleg.faellig = lauf.bedingungsfaellig;
        }
    }
    return beleg;
}

void pruefedichte(std::string_view text) {
    if (const std::string fehler = zudicht(text); !fehler.empty()) {
        throw Exception("Die UBL-Rechnung ist " + fehler + ".");
    }
}

}  // namespace

// The default options expand only the predefined entities and character references; a DOCTYPE
// is skipped unread, so nothing outside the text is ever fetched.
Beleg lesebeleg(std::string_view text) {
    pruefedichte(text);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    return lies(doc, ergebnis);
}

Beleg lesebeleg(Text&& text) {
    pruefedichte(text);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    return lies(doc, ergebnis);
}

}  // namespace tolvek
