// The check whether the letter can read a UBL document as it is, and the rewrite when not.
#include "eingang/kanonisch.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cii/ublschreiber.h"
#include "text/fehler.h"
#include "text/markup.h"
#include "text/xmlfehler.h"
#include "text/xmlname.h"

namespace tolvek {

namespace {

std::string_view praefix(std::string_view name) {
    const std::size_t doppelpunkt = name.find(':');
    return doppelpunkt == std::string_view::npos ? std::string_view() : name.substr(0, doppelpunkt);
}

// The namespace declarations in force: per prefix ("" for the default namespace) a stack of
// URIs, and the declarations with the depth of the element that made them, so each lookup
// costs one hash however many declarations the document makes, and a million open elements
// that declare nothing cost nothing.
class Namensraeume {
  public:
    void oeffne() { ++tiefe_; }
    void deklariere(std::string_view praefix, std::string_view uri) {
        bindungen_[praefix].push_back(uri);
        eigene_.emplace_back(tiefe_, praefix);
    }
    void schliesse() {
        if (tiefe_ == 0) {
            return;
        }
        while (!eigene_.empty() && eigene_.back().first == tiefe_) {
            bindungen_[eigene_.back().second].pop_back();
            eigene_.pop_back();
        }
        --tiefe_;
    }
    std::string_view uri(std::string_view praefix) const {
        const auto b = bindungen_.find(praefix);
        return b == bindungen_.end() || b->second.empty() ? std::string_view() : b->second.back();
    }

  private:
    std::unordered_map<std::string_view, std::vector<std::string_view>> bindungen_;
    std::vector<std::pair<std::size_t, std::string_view>> eigene_;
    std::size_t tiefe_ = 0;
};

// The forward scan of istkanonisch.
class Pruefer {
  public:
    explicit Pruefer(std::string_view text) : t_(text) {}

    bool kanonisch() {
        for (;;) {
            const std::size_t p = t_.find('<', pos_);
            if (p == std::string_view::npos || p + 1 >= t_.size()) {
                return true;
            }
            pos_ = p;
            const Markup m = markupart(t_, pos_);
            if (m == Markup::starttag) {
                bool lesbar = true;
                const bool weiter = starttag(lesbar);
                if (!lesbar) {
                    return false;
                }
                if (!weiter) {
                    return true;
                }
                continue;
            }
            if (m == Markup::endtag) {
                raeume_.schliesse();
            }
            pos_ = markupende(t_, pos_, m);
            if (pos_ == std::string_view::npos) {
                return true;
            }
        }
    }

  private:
    struct Attribut {
        std::string_view name;
        std::string_view wert;
    };

    // One start tag; lesbar turns false when the letter could not read it. False when the
    // text ends inside the tag.
    bool starttag(bool& lesbar) {
        std::size_t i = namensende(t_, pos_ + 1);
        const std::string_view name = t_.substr(pos_ + 1, i - pos_ - 1);
        attribute_.clear();
        bool paarweise = true;  // every attribute written name="value"
        bool leer = false;      // self-closing
        for (;;) {
            const std::size_t vorraum = i;
            while (i < t_.size() && leerraum(t_[i])) {
                ++i;
            }
            if (i >= t_.size()) {
                return false;
            }
            if (t_[i] == '>' || t_[i] == '/') {
                leer = t_[i] == '/';
                const std::size_t zu = t_.find('>', i);
                if (zu == std::string_view::npos) {
                    return false;
                }
                pos_ = zu + 1;
                break;
            }
            if (i == vorraum) {
                return false;  // no blank between two attributes: no XML
            }
            const std::size_t namensanfang = i;
            while (i < t_.size() && t_[i] != '=' && !leerraum(t_[i]) && t_[i] != '>') {
                ++i;
            }
            const std::string_view attributname = t_.substr(namensanfang, i - namensanfang);
            while (i < t_.size() && leerraum(t_[i])) {
                ++i;
                paarweise = false;
            }
            if (i >= t_.size() || t_[i] != '=') {
                return false;
            }
            ++i;
            while (i < t_.size() && leerraum(t_[i])) {
                ++i;
                paarweise = false;
            }
            if (i >= t_.size() || (t_[i] != '"' && t_[i] != '\'')) {
                return false;
            }
            const char quote = t_[i];
            const std::size_t ende = t_.find(quote, i + 1);
            if (ende == std::string_view::npos) {
                return false;
            }
            paarweise = paarweise && quote == '"';
            attribute_.push_back({attributname, t_.substr(i + 1, ende - i - 1)});
            i = ende + 1;
        }

        raeume_.oeffne();
        for (const Attribut& a : attribute_) {
            if (a.name == "xmlns") {
                raeume_.deklariere({}, a.wert);
            } else if (a.name.starts_with("xmlns:")) {
                raeume_.deklariere(a.name.substr(6), a.wert);
            }
        }
        // The components of UBL under another prefix, or without one, are what the letter
        // cannot see; a prefix cbc: or cac: that names another namespace, or none at all, it
        // reads as it always has.
        const std::string_view p = praefix(name);
        const std::string_view uri = raeume_.uri(p);
        if ((uri == kUblBasis && p != "cbc") || (uri == kUblAggregat && p != "cac")) {
            lesbar = false;
        } else if (p == "cbc" || p == "cac") {
            lesbar = paarweise;
        }
        if (leer) {
            raeume_.schliesse();
        }
        return true;
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    Namensraeume raeume_;
    std::vector<Attribut> attribute_;
};

// The rewrite: the prefix each namespace gets, then the elements without recursion, so a
// deeply nested document cannot exhaust the stack.
class Umschreiber {
  public:
    explicit Umschreiber(std::string_view wurzeluri) : wurzeluri_(wurzeluri) {
        praefixe_.emplace(std::string(kUblBasis), "cbc");
        praefixe_.emplace(std::string(kUblAggregat), "cac");
        praefixe_.emplace("http://www.w3.org/XML/1998/namespace", "xml");
    }

    // The qualified name an element or attribute of that namespace gets.
    std::string name(std::string_view uri, std::string_view lokal, bool attribut) {
        if (uri.empty() || (!attribut && uri == wurzeluri_)) {
            return std::string(lokal);
        }
        auto [eintrag, neu] = praefixe_.try_emplace(std::string(uri));
        if (neu) {
            eintrag->second = "ns" + std::to_string(++vergeben_);
            weitere_.emplace_back(eintrag->second, eintrag->first);
        }
        return eintrag->second + ":" + std::string(lokal);
    }

    // The namespace declarations beyond cac and cbc that the written elements use.
    const std::vector<std::pair<std::string, std::string>>& weitere() const { return weitere_; }

  private:
    std::string wurzeluri_;
    std::unordered_map<std::string, std::string> praefixe_;
    std::vector<std::pair<std::string, std::string>> weitere_;
    int vergeben_ = 0;
};

// The namespace URI of a node's prefix, from the declarations seen on the way down.
std::string_view uri(const Namensraeume& raeume, std::string_view name, bool attribut) {
    const std::string_view p = praefix(name);
    if (p == "xml") {
        return "http://www.w3.org/XML/1998/namespace";
    }
    // An attribute without a prefix belongs to no namespace.
    return attribut && p.empty() ? std::string_view() : raeume.uri(p);
}

void deklarationen(Namensraeume& raeume, const pugi::xml_node& knoten) {
    raeume.oeffne();
    for (const pugi::xml_attribute a : knoten.attributes()) {
        const std::string_view n = a.name();
        if (n == "xmlns") {
            raeume.deklariere({}, a.value());
        } else if (n.starts_with("xmlns:")) {
            raeume.deklariere(n.substr(6), a.value());
        }
    }
}

// Appends a node's attributes beyond its namespace declarations as name="value". Piece by
// piece: GCC 12 warns -Wrestrict, wrongly, where a literal is put in front of a temporary
// string in an optimised build.
void attribute(std::string& ziel, const pugi::xml_node& knoten, const Namensraeume& raeume,
               Umschreiber& namen) {
    for (const pugi::xml_attribute a : knoten.attributes()) {
        const std::string_view n = a.name();
        if (n == "xmlns" || n.starts_with("xmlns:")) {
            continue;
        }
        ziel += ' ';
        ziel += namen.name(uri(raeume, n, true), lokalname(n), true);
        ziel += "=\"";
        ziel += cii::maskiert(a.value(), true);
        ziel += '"';
    }
}

bool nurleerraum(std::string_view s) {
    for (const char c : s) {
        if (!leerraum(c)) {
            return false;
        }
    }
    return true;
}

constexpr const char* kZeilenende = "\r\n";

}  // namespace

bool istkanonisch(std::string_view bytes) {
    return Pruefer(bytes.substr(0, bytes.find('\x1a'))).kanonisch();
}

Text kanonisch(std::string_view bytes) {
    if (const std::string fehler = zudicht(bytes); !fehler.empty()) {
        throw Exception("Die UBL-Rechnung ist " + fehler + ".");
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!ergebnis) {
        throw Exception("Die UBL-Rechnung ist " + keingueltigesxml(ergebnis) + ".");
    }

    // The first Invoice or CreditNote in document order, with the declarations of the
    // envelope around it.
    Namensraeume raeume;
    pugi::xml_node wurzel;
    {
        std::vector<pugi::xml_node> stapel{doc.first_child()};
        while (!stapel.empty() && !wurzel) {
            const pugi::xml_node k = stapel.back();
            stapel.pop_back();
            if (!k) {
                continue;
            }
            stapel.push_back(k.next_sibling());
            if (k.type() != pugi::node_element) {
                continue;
            }
            const std::string_view lokal = lokalname(k.name());
            if (lokal == "Invoice" || lokal == "CreditNote") {
                wurzel = k;
            } else {
                stapel.push_back(k.first_child());
            }
        }
    }
    if (!wurzel) {
        throw Exception("Die Datei enth\xC3\xA4lt keine UBL-Rechnung.");
    }
    // The envelope's declarations apply to the document inside it.
    std::vector<pugi::xml_node> vorfahren;
    for (pugi::xml_node v = wurzel.parent(); v && v.type() == pugi::node_element; v = v.parent()) {
        vorfahren.push_back(v);
    }
    for (auto v = vorfahren.rbegin(); v != vorfahren.rend(); ++v) {
        deklarationen(raeume, *v);
    }
    deklarationen(raeume, wurzel);
    const std::string wurzeluri(uri(raeume, wurzel.name(), false));
    const std::string wurzelname(lokalname(wurzel.name()));
    Umschreiber namen(wurzeluri);

    std::string koerper;
    // The root's own attributes beyond the declarations, then its children.
    std::string wurzelattribute;
    attribute(wurzelattribute, wurzel, raeume, namen);

    struct Offen {
        pugi::xml_node knoten;
        std::string name;
    };
    std::vector<Offen> offen;
    pugi::xml_node k = wurzel.first_child();
    for (;;) {
        if (!k) {
            if (offen.empty()) {
                break;
            }
            koerper.append(2 * offen.size(), ' ');
            koerper += "</" + offen.back().name + ">" + kZeilenende;
            k = offen.back().knoten.next_sibling();
            offen.pop_back();
            raeume.schliesse();
            continue;
        }
        const std::string einrueckung(2 * (offen.size() + 1), ' ');
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) {
            if (!nurleerraum(k.value())) {
                koerper += einrueckung + cii::maskiert(k.value(), false) + kZeilenende;
            }
            k = k.next_sibling();
            continue;
        }
        if (k.type() != pugi::node_element) {
            k = k.next_sibling();
            continue;
        }
        deklarationen(raeume, k);
        const std::string_view elementuri = uri(raeume, k.name(), false);
        std::string name = namen.name(elementuri, lokalname(k.name()), false);
        std::string tag = "<" + name;
        if (elementuri.empty() && !wurzeluri.empty()) {
            // Outside every namespace, where an unprefixed name would fall into the root's.
            tag += " xmlns=\"\"";
        }
        attribute(tag, k, raeume, namen);
        bool kinder = false;
        std::string text;
        for (const pugi::xml_node c : k.children()) {
            if (c.type() == pugi::node_element) {
                kinder = true;
                break;
            }
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                text += c.value();
            }
        }
        if (kinder) {
            koerper += einrueckung + tag + ">" + kZeilenende;
            offen.push_back({k, std::move(name)});
            k = k.first_child();
            continue;
        }
        // An empty element is written with both tags, as the letter finds it; the parser does
        // not tell <a></a> from <a/>.
        koerper +=
            einrueckung + tag + ">" + cii::maskiert(text, false) + "</" + name + ">" + kZeilenende;
        raeume.schliesse();
        k = k.next_sibling();
    }

    std::string aus = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    aus += kZeilenende;
    aus += "<" + wurzelname;
    if (!wurzeluri.empty()) {
        aus += " xmlns=\"" + cii::maskiert(wurzeluri, true) + "\"";
    }
    aus += kZeilenende;
    aus += "    xmlns:cac=\"" + std::string(kUblAggregat) + "\"";
    aus += kZeilenende;
    aus += "    xmlns:cbc=\"" + std::string(kUblBasis) + "\"";
    for (const auto& [p, u] : namen.weitere()) {
        aus += kZeilenende;
        aus += "    xmlns:" + p + "=\"" + cii::maskiert(u, true) + "\"";
    }
    aus += wurzelattribute + ">" + kZeilenende;
    aus += koerper;
    aus += "</" + wurzelname + ">" + kZeilenende;
    return aus;
}

}  // namespace tolvek
