#include "cii/ciiknoten.h"

#include <cstring>

namespace tolvek::cii {

namespace {

// The URI behind one of the prefixes the converter writes its names with.
std::string_view uri(std::string_view praefix) {
    if (praefix == "rsm") {
        return kRsm;
    }
    if (praefix == "ram") {
        return kRam;
    }
    if (praefix == "udt") {
        return kUdt;
    }
    if (praefix == "qdt") {
        return kQdt;
    }
    return {};
}

}  // namespace

std::string_view lokalname(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t p = name.find(':');
    return p == std::string_view::npos ? name : name.substr(p + 1);
}

std::string_view namensraum(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t p = name.find(':');
    const std::string attr = p == std::string_view::npos
                                 ? std::string("xmlns")
                                 : "xmlns:" + std::string(name.substr(0, p));
    for (pugi::xml_node n = element; n; n = n.parent()) {
        if (n.type() != pugi::node_element) {
            break;
        }
        const pugi::xml_attribute a = n.attribute(attr.c_str());
        if (a) {
            return a.value();
        }
    }
    return {};
}

bool ist(pugi::xml_node element, std::string_view name) {
    if (element.type() != pugi::node_element) {
        return false;
    }
    const std::size_t p = name.find(':');
    // The local name is compared first: it rules out nearly every element without the walk
    // up to the declarations.
    return lokalname(element) == name.substr(p + 1) &&
           namensraum(element) == uri(name.substr(0, p));
}

Knoten Knoten::kind(std::string_view name) const {
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        if (ist(c, name)) {
            return Knoten(c);
        }
    }
    return {};
}

std::vector<Knoten> Knoten::kinder(std::string_view name) const {
    std::vector<Knoten> alle;
    for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling()) {
        if (ist(c, name)) {
            alle.emplace_back(c);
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
