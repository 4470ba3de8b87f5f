#include "cii/ciiknoten.h"

#include <cstring>

namespace tolvek::cii {

namespace {

// The URI behind one of the prefixes the converter writes its names with.
std::string_view uri(std::string_view praefix, const Bereich* bereich) {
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
    return {};
}

}  // namespace

std::string_view lokalname(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t p = name.find(':');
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

std::string_view namensraum(pugi::xml_node element, const Bereich* bereich) {
    const std::string_view p = praefix(element);
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        for (const pugi::xml_attribute& a : n.attributes()) {
            std::string_view deklariertes;
            if (deklariert(a, deklariertes) && deklariertes == p) {
                return a.value();
            }
        }
        if (bereich != nullptr && n == bereich->wurzel) {
            const auto b = bereich->bindungen.find(p);
            return b == bereich->bindungen.end() ? std::string_view() : std::string_view(b->second);
        }
    }
    return {};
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
                if (b != offen.end() && !b->second.empty() && b->second.back() == gesucht) {
                    bereich.wurzel = n;
                    bereich.bindungen.clear();
                    for (const auto& [p, uris] : offen) {
                        if (!uris.empty()) {
                            bereich.bindungen.emplace(p, uris.back());
                        }
                    }
                    return n;
                }
            }
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            verlasse(n);
        }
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
    return {};
}

Knoten Knoten::kind(std::string_view name) const {
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        if (ist(c, name, bereich_)) {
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
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            t += c.value();
        }
    }
    return t;
}

std::string Knoten::attribut(const char* name) const {
    return n_.attribute(name).value();
}

}  // namespace tolvek::cii
