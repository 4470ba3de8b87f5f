#pragma once
// What the parts of the reader share: the text of an element, its attributes, an amount with
// its finding, and the parts themselves, one per group of business terms. Each part is handed
// the children of the root one by one in a single walk and takes those of its group.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "beleg/beleg.h"

namespace tolvek::lesen {

// Whether the element has that qualified name ("cbc:ID").
inline bool ist(pugi::xml_node e, const char* name) {
    return std::strcmp(e.name(), name) == 0;
}

// The element's text: its character data and CDATA, without that of child elements.
std::string text(pugi::xml_node e);
// The text of the first child of that name, or nothing when there is none.
Feld kindtext(pugi::xml_node e, const char* name);
// The value of an attribute, or nothing when the element does not carry it.
Feld attribut(pugi::xml_node e, const char* name);
// An identifier with the attribute that names its scheme.
Kennung kennung(pugi::xml_node e, const char* schema = "schemeID");

// Sets a field from the first element of its name only: a repeated element does not replace
// what the document stated first.
inline void erstes(Feld& f, pugi::xml_node e) {
    if (!f) {
        f = text(e);
    }
}
inline void erstes(Kennungsfeld& f, pugi::xml_node e) {
    if (!f) {
        f = kennung(e);
    }
}
inline void erstes(pugi::xml_node& merker, pugi::xml_node e) {
    if (!merker) {
        merker = e;
    }
}

// The run's state: the document being filled, and which of the aggregates that count once it
// has read already (a repeated one does not replace the first).
struct Lauf {
    explicit Lauf(Beleg& b) : beleg(b) {}

    Beleg& beleg;
    bool verkaeufer = false;
    bool kaeufer = false;
    bool summen = false;
    // A CreditNote's due date as the payment terms give it (where the CII conversion writes
    // it), for a credit note whose payment means give none.
    Feld bedingungsfaellig;
    // The lines, gathered in the walk and read after it into a list of their number: moving
    // the lines read so far at every growth would cost more than reading them.
    std::vector<pugi::xml_node> zeilen;

    // The number in e with the unit from its attribute einheit (nullptr: none): its text, its
    // exact value, and a finding naming the term (begriff) and where it stands (ort, may be
    // empty) when the text is no number. Nothing when e is empty (the element is absent).
    Zahlfeld zahl(pugi::xml_node e, const char* einheit, const char* begriff,
                  std::string_view ort = {}) const;
    // A finding for a clerk.
    void hinweis(const char* regel, std::string text) const;
};

// A short form of a value for a message: a long one is cut, at a character's start.
std::string kurz(std::string_view wert);

// The parts, each in a file of its own. Each answers whether the child of the root was one of
// its elements.
bool dokument(Lauf& l, pugi::xml_node k);    // number, dates, notes, references
bool parteien(Lauf& l, pugi::xml_node k);    // seller, buyer, payee, representative, delivery
bool zahlung(Lauf& l, pugi::xml_node k);     // payment means and terms
bool abrechnung(Lauf& l, pugi::xml_node k);  // allowances and charges, VAT, totals
bool positionen(Lauf& l, pugi::xml_node k);  // the lines, gathered
void positionenlesen(Lauf& l);               // and read
void positionlesen(Lauf& l, pugi::xml_node zeile);  // one line read at once
bool anhaenge(Lauf& l, pugi::xml_node k);           // the supporting documents

// A cac:InvoicePeriod's dates, of the document or of a line; code takes its DescriptionCode.
Zeitraum zeitraum(pugi::xml_node periode, Feld* code = nullptr);

// A cac:AllowanceCharge of the document or of a line: the nummer-th of its element (from 1),
// and for a line the line's name ("Position 3"), which a finding names.
Zuschlag zuschlag(const Lauf& l, pugi::xml_node ac, std::size_t nummer,
                  std::string_view position = {});

}  // namespace tolvek::lesen
