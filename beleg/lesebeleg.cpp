#include "beleg/lesebeleg.h"

#include <cstring>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "beleg/lesen.h"
#include "beleg/stueckweise.h"
#include "beleg/zeilenbereiche.h"
#include "text/fehler.h"
#include "text/xmlfehler.h"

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

// The business terms below the document element wurzel; zeilenlesen reads the lines after the
// walk, whose findings then follow those of the rest as they always have.
template <class Zeilenleser>
Beleg lieswurzel(pugi::xml_node wurzel, Zeilenleser&& zeilenlesen) {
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
    zeilenlesen(lauf);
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

Beleg lies(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis) {
    if (!ergebnis) {
        throw Exception("Die UBL-Rechnung ist " + keingueltigesxml(ergebnis) + ".");
    }
    const pugi::xml_node wurzel = findebeleg(doc);
    if (!wurzel) {
        throw Exception("Die Datei enth\xC3\xA4lt keine UBL-Rechnung.");
    }
    return lieswurzel(wurzel, [](lesen::Lauf& lauf) { lesen::positionenlesen(lauf); });
}

// A line that does not parse on its own: the whole document is read instead, which then says
// what is wrong with it.
struct Ganzlesen {};

// From this size on, the lines are parsed one at a time (see stueckweise.h).
constexpr std::size_t kStueckweiseab = std::size_t{8} << 20;

void pruefedichte(std::string_view text) {
    if (const std::string fehler = zudicht(text); !fehler.empty()) {
        throw Exception("Die UBL-Rechnung ist " + fehler + ".");
    }
}

// What comes before a parse of the whole document: the refusal of a document too dense with
// tags, then, for a long one, the reading line by line; nothing when the whole document is to
// be parsed.
std::optional<Beleg> lesevorab(std::string_view text) {
    pruefedichte(text);
    return text.size() >= kStueckweiseab ? lesestueckweise(text) : std::nullopt;
}

}  // namespace

std::optional<Beleg> lesestueckweise(std::string_view text) {
    const std::optional<Zeilenbereiche> bereiche = zeilenbereiche(text);
    if (!bereiche || bereiche->zeilen.empty()) {
        return std::nullopt;
    }
    // The document without its lines: small beside them, parsed as the whole would be.
    std::string kopf;
    std::size_t zeilenbytes = 0;
    for (const Zeilenbereich& z : bereiche->zeilen) {
        zeilenbytes += z.ende - z.anfang;
    }
    kopf.reserve(text.size() - zeilenbytes);
    std::size_t von = 0;
    for (const Zeilenbereich& z : bereiche->zeilen) {
        kopf.append(text.substr(von, z.anfang - von));
        von = z.ende;
    }
    kopf.append(text.substr(von));
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(kopf.data(), kopf.size(), pugi::parse_default,
                                 pugi::encoding_auto)) {
        return std::nullopt;
    }
    const pugi::xml_node wurzel = doc.document_element();
    if (!wurzel || !istbeleg(wurzel) ||
        (std::strcmp(lokalname(wurzel), "CreditNote") == 0) != bereiche->gutschrift) {
        return std::nullopt;
    }
    const char* zeilenname = bereiche->gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine";
    try {
        return lieswurzel(wurzel, [&](lesen::Lauf& lauf) {
            lauf.beleg.positionen.reserve(bereiche->zeilen.size());
            for (const Zeilenbereich& z : bereiche->zeilen) {
                pugi::xml_document zeile;
                const std::string_view stueck = text.substr(z.anfang, z.ende - z.anfang);
                const pugi::xml_parse_result ergebnis = zeile.load_buffer(
                    stueck.data(), stueck.size(), pugi::parse_default | pugi::parse_fragment,
                    pugi::encoding_utf8);
                const pugi::xml_node element = zeile.first_child();
                if (!ergebnis || !element || element.next_sibling() ||
                    std::strcmp(element.name(), zeilenname) != 0) {
                    throw Ganzlesen{};
                }
                lesen::positionlesen(lauf, element);
            }
        });
    } catch (const Ganzlesen&) {
        return std::nullopt;
    }
}

// The default options expand only the predefined entities and character references; a DOCTYPE
// is skipped unread, so nothing outside the text is ever fetched.
Beleg lesebeleg(std::string_view text) {
    if (std::optional<Beleg> beleg = lesevorab(text)) {
        return std::move(*beleg);
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    return lies(doc, ergebnis);
}

Beleg lesebeleg(Text&& text) {
    if (std::optional<Beleg> beleg = lesevorab(text)) {
        return std::move(*beleg);
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    return lies(doc, ergebnis);
}

}  // namespace tolvek
