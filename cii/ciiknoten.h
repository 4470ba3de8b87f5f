#pragma once
// A CII element read by namespace URI, never by prefix: the same document may be written with
// rsm:, ns0: or a default namespace. Names are given as "ram:LocalName"; the prefix names one
// of the namespaces of the document's kind below (CII, or ZUGFeRD 1.0), whatever the file
// calls it.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace tolvek::cii {

inline constexpr std::string_view kRsm =
    "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
inline constexpr std::string_view kRam =
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";
inline constexpr std::string_view kUdt =
    "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100";
inline constexpr std::string_view kQdt =
    "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";

// The URIs the prefixes of the converter's names stand for in one kind of document.
struct Namensraeume {
    std::string_view rsm;
    std::string_view ram;
    std::string_view udt;
    std::string_view qdt;  // empty where the kind has none
};
inline constexpr Namensraeume kCiiNamensraeume{kRsm, kRam, kUdt, kQdt};
// ZUGFeRD 1.0 (rsm:CrossIndustryDocument) builds on older UN/CEFACT libraries, so its names
// live in namespaces of their own.
inline constexpr Namensraeume kZugferd1Namensraeume{
    "urn:ferd:CrossIndustryDocument:invoice:1p0",
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12",
    "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15",
    {}};

// The xmlns declarations in effect at one element (the CII root), by prefix ("" for the default
// namespace). A lookup inside the root's tree walks up no further than the root and takes the
// rest from here, however deep an envelope nests the root.
struct Bereich {
    pugi::xml_node wurzel;
    std::map<std::string, std::string, std::less<>> bindungen;
    // The kind of document the names are read in.
    const Namensraeume* namensraeume = &kCiiNamensraeume;
    // The declarations of elements below the root that carry many attributes, by prefix, read
    // once: a lookup would otherwise read all of them again for every element beneath.
    mutable std::unordered_map<const void*, std::unordered_map<std::string_view, std::string_view>>
        vieleattribute;
};

// The namespace URI an element's name stands for, from the xmlns declarations in scope; empty
// when its prefix is declared nowhere. With a bereich, the walk up ends at its root.
std::string_view namensraum(pugi::xml_node element, const Bereich* bereich = nullptr);
// The element's name behind its prefix and colon.
std::string_view lokalname(pugi::xml_node element);

class Knoten {
  public:
    Knoten() = default;
    Knoten(pugi::xml_node n, const Bereich* bereich) : n_(n), bereich_(bereich) {}

    explicit operator bool() const { return static_cast<bool>(n_); }

    // The first child of that name, or an empty node.
    Knoten kind(std::string_view name) const;
    // Every child of that name, in document order.
    std::vector<Knoten> kinder(std::string_view name) const;
    // Children down a path "ram:A/ram:B/udt:C"; an empty node when a step is missing.
    Knoten pfad(std::string_view pfad) const;

    // The element's text (its character data and CDATA, without that of child elements). A
    // character XML 1.0 forbids (a control character, invalid UTF-8) ends the conversion with
    // an error naming the element: written out, it would cut the UBL short for its reader.
    std::string text() const;
    // The text at a path below, or empty.
    std::string text(std::string_view pfad) const { return this->pfad(pfad).text(); }
    // An attribute by its name as written (CII attributes carry no prefix), checked as text().
    std::string attribut(const char* name) const;

    pugi::xml_node roh() const { return n_; }

  private:
    pugi::xml_node n_;
    const Bereich* bereich_ = nullptr;
};

// Whether every character of text may stand in XML 1.0: valid UTF-8, no control character
// but TAB, LF and CR, no surrogate, neither U+FFFE nor U+FFFF.
bool xmlzeichen(std::string_view text);

// Whether an element is name ("ram:X") in the namespace its prefix names.
bool ist(pugi::xml_node element, std::string_view name, const Bereich* bereich = nullptr);

// The first element named name ("rsm:X") in document order, in the namespaces of
// bereich.namensraeume, with the declarations in effect at it in bereich. The walk keeps its place
// in the tree and the declarations in scope as it goes, so neither the nesting depth nor the number
// of elements costs more than one visit each.
pugi::xml_node findeerstes(const pugi::xml_document& doc, std::string_view name, Bereich& bereich);

}  // namespace tolvek::cii
