/*
 * Resolves CII element names by namespace URI instead of prefix. ist compares the local name first
 * and then the URI that namensraum finds by walking up through the xmlns declarations. When a
 * Bereich is given, that walk stops at its root and takes the root's bindings, which findeerstes
 * recorded, so findeerstes must fill the Bereich before any Knoten reads with it. Knoten's kind,
 * kinder and pfad build on ist. text and attribut throw when a value holds a character XML
 * forbids. Elements with many attributes have their declarations cached in the Bereich's memo.
 */
#include "cii/ciiknoten.h"

#include "text/fehler.h"
#include "text/utf8.h"

namespace tolvek::cii {

namespace {

// The URI behind one of the prefixes the converter writes its names with.
std::string_view uri(std::string_view praefix, const Bereich* bereich) {
    // Without a bereich, the CII namespaces are assumed.
    const Namensraeume& n = bereich != nullptr ? *bereich->namensraeume : kCiiNamensraeume;
    if (praefix == "rsm") {
        return n.rsm;
    }
    if (praefix == "ram") {
        return n.ram;
    }
    if (praefix == "udt") {
        return n.udt;
    }
    if (praefix == "qdt") {
        return n.qdt;
    }
    // An unknown prefix yields an empty URI, which makes ist answer false.
    return {};
}

}  // namespace

std::string_view lokalname(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t p = name.find(':');
    // For example, "rsm:X" gives "X", and "X" stays "X".
    return p == std::string_view::npos ? name : name.substr(p + 1);
}

namespace {

// "p" of "p:X", "" of "X".
std::string_view praefix(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t p = name.find(':');
    return p == std::string_view::npos ? std::string_view() : name.substr(0, p);
}

// The prefix an xmlns attribute declares, or false for any other attribute.
bool deklariert(const pugi::xml_attribute& a, std::string_view& p) {
    const std::string_view name = a.name();
    // A default declaration gives the empty prefix, which is what praefix returns for an
    // unprefixed element.
    if (name == "xmlns") {
        p = {};
        return true;
    }
    if (name.substr(0, 6) == "xmlns:") {
        p = name.substr(6);
        return true;
    }
    return false;
}

}  // namespace

namespace {

// More attributes than this on one element, and its declarations are read once into the memo.
constexpr int kWenigeattribute = 8;

// The URI n itself declares for prefix p; false where n declares none.
bool deklariertvon(pugi::xml_node n, std::string_view p, const Bereich* bereich,
                   std::string_view& uri) {
    // A memo hit answers from the cached declarations without reading the element's attributes
    // again.
    if (bereich != nullptr) {
        const auto gemerkt = bereich->vieleattribute.find(n.internal_object());
        if (gemerkt != bereich->vieleattribute.end()) {
            const auto b = gemerkt->second.find(p);
            if (b == gemerkt->second.end()) {
                return false;
            }
            uri = b->second;
            return true;
        }
    }
    int anzahl = 0;
    for (const pugi::xml_attribute& a : n.attributes()) {
        // On the ninth attribute, all declarations of n are read into the memo. This happens only
        // with a bereich; without one, every attribute is scanned each time.
        if (bereich != nullptr && ++anzahl > kWenigeattribute) {
            auto& deklarationen = bereich->vieleattribute[n.internal_object()];
            for (const pugi::xml_attribute& d : n.attributes()) {
                std::string_view dp;
                if (deklariert(d, dp)) {
                    // The first of two equal declarations counts, as in the walk below.
                    deklarationen.emplace(dp, d.value());
                }
            }
            // The recursion finds the memo entry just made, so it answers at once and does not
            // loop.
            return deklariertvon(n, p, bereich, uri);
        }
        std::string_view deklariertes;
        if (deklariert(a, deklariertes) && deklariertes == p) {
            uri = a.value();
            return true;
        }
    }
    return false;
}

// A short, printable form of an element's name for a message.
std::string lesbarername(std::string_view name) {
    // The name is cut at 64 bytes and marked with "..."; every control or non-ASCII byte becomes
    // '?', so one multibyte character shows as several.
    constexpr std::size_t kHoechstens = 64;
    std::string lesbar;
    for (const char c : name.substr(0, kHoechstens)) {
        const auto b = static_cast<unsigned char>(c);
        lesbar += b < 0x20 || b >= 0x7F ? '?' : c;
    }
    return name.size() > kHoechstens ? lesbar + "..." : lesbar;
}

void pruefezeichen(std::string_view wert, pugi::xml_node element) {
    if (!xmlzeichen(wert)) {
        throw Exception("Die CII-Rechnung enth\xC3\xA4lt in " + lesbarername(element.name()) +
                        " ein Zeichen, das in XML nicht stehen darf (ein Steuerzeichen oder "
                        "ung\xC3\xBCltiges UTF-8).");
    }
}

}  // namespace

std::string_view namensraum(pugi::xml_node element, const Bereich* bereich) {
    const std::string_view p = praefix(element);
    // The walk climbs only through element nodes, so it ends at the document node.
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        if (bereich != nullptr && n == bereich->wurzel) {
            // The root's own declarations are among those in effect at it.
            const auto b = bereich->bindungen.find(p);
            // At the root, the recorded bindings answer, including those inherited from the
            // envelope above; a prefix missing from them gives empty.
            return b == bereich->bindungen.end() ? std::string_view() : std::string_view(b->second);
        }
        std::string_view uri;
        if (deklariertvon(n, p, bereich, uri)) {
            return uri;
        }
    }
    // If no ancestor declares the prefix, the result is empty, which also covers an unprefixed
    // element with no default namespace.
    return {};
}

bool xmlzeichen(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Of the ASCII control bytes, only TAB, LF and CR are allowed.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return false;
            }
            ++i;
            continue;
        }
        // Beside what is no UTF-8, the two non-characters XML excludes.
        const Utf8zeichen z = utf8zeichen(text, i);
        if (!z.gueltig || z.zeichen == 0xFFFE || z.zeichen == 0xFFFF) {
            return false;
        }
        i += z.laenge;
    }
    return true;
}

bool ist(pugi::xml_node element, std::string_view name, const Bereich* bereich) {
    if (element.type() != pugi::node_element) {
        return false;
    }
    const std::size_t p = name.find(':');
    const std::string_view gesucht = uri(name.substr(0, p), bereich);
    // The local name is compared first: it rules out nearly every element without the walk
    // up to the declarations. A namespace the kind does not have holds no element of it, not
    // even one in no namespace.
    return !gesucht.empty() && lokalname(element) == name.substr(p + 1) &&
           namensraum(element, bereich) == gesucht;
}

pugi::xml_node findeerstes(const pugi::xml_document& doc, std::string_view name, Bereich& bereich) {
    // Per prefix, the URIs of the open elements that declare it, innermost last.
    std::map<std::string, std::vector<std::string>, std::less<>> offen;
    // Pushes each URI this element declares onto its prefix's stack, so the top of each stack is
    // the innermost binding in scope.
    auto betrete = [&offen](pugi::xml_node n) {
        for (const pugi::xml_attribute& a : n.attributes()) {
            std::string_view p;
            if (deklariert(a, p)) {
                offen[std::string(p)].emplace_back(a.value());
            }
        }
    };
    auto verlasse = [&offen](pugi::xml_node n) {
        for (const pugi::xml_attribute& a : n.attributes()) {
            std::string_view p;
            if (deklariert(a, p)) {
                // Pops exactly what betrete pushed for the same element, so the find always hits.
                offen.find(p)->second.pop_back();
            }
        }
    };
    const std::size_t doppelpunkt = name.find(':');
    const std::string_view lokal = name.substr(doppelpunkt + 1);
    const std::string_view gesucht = uri(name.substr(0, doppelpunkt), &bereich);

    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            betrete(n);
            if (lokalname(n) == lokal) {
                const auto b = offen.find(praefix(n));
                // A match needs the local name and also the innermost binding of the element's own
                // prefix to equal the wanted URI.
                if (b != offen.end() && !b->second.empty() && b->second.back() == gesucht) {
                    bereich.wurzel = n;
                    bereich.bindungen.clear();
                    // Records the innermost binding of each prefix, the root's own declarations
                    // included.
                    for (const auto& [p, uris] : offen) {
                        if (!uris.empty()) {
                            bereich.bindungen.emplace(p, uris.back());
                        }
                    }
                    return n;
                }
            }
            // When the walk descends, leaving the element is deferred until the walk climbs back
            // past it.
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            verlasse(n);
        }
        // Climbing up leaves each ancestor whose subtree is finished; the document node declares
        // nothing and is not left.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (n && n.type() == pugi::node_element) {
                verlasse(n);
            }
        }
        if (n) {
            n = n.next_sibling();
        }
    }
    // If nothing matches, an empty node is returned and bereich is left untouched.
    return {};
}

Knoten Knoten::kind(std::string_view name) const {
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        if (ist(c, name, bereich_)) {
            // The child keeps the same bereich, so the memo and root bindings carry down the tree.
            return Knoten(c, bereich_);
        }
    }
    return {};
}

std::vector<Knoten> Knoten::kinder(std::string_view name) const {
    std::vector<Knoten> alle;
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        if (ist(c, name, bereich_)) {
            alle.emplace_back(c, bereich_);
        }
    }
    return alle;
}

Knoten Knoten::pfad(std::string_view pfad) const {
    Knoten k = *this;
    // Each step is split off at '/'; the first missing step ends the walk with an empty node, and
    // an empty path returns this node.
    while (k && !pfad.empty()) {
        const std::size_t p = pfad.find('/');
        k = k.kind(pfad.substr(0, p));
        pfad = p == std::string_view::npos ? std::string_view() : pfad.substr(p + 1);
    }
    return k;
}

std::string Knoten::text() const {
    std::string t;
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        // Only direct character data and CDATA are joined; the text of child elements is skipped,
        // and an empty node gives "".
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            t += c.value();
        }
    }
    // The check runs on the joined text, so an error names this element.
    pruefezeichen(t, n_);
    return t;
}

std::string Knoten::attribut(const char* name) const {
    // A missing attribute reads as "", which passes the check.
    std::string wert = n_.attribute(name).value();
    pruefezeichen(wert, n_);
    return wert;
}

}  // namespace tolvek::cii
