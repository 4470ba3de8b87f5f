/*
 * Shared helpers for the conversion parts: joining paths, rewriting dates, checking currency
 * codes, and the Uebertrag methods that write amounts, quantities, dates and identifiers with
 * their attributes through the Ublschreiber. The two ciizuubl entry points hand the bytes,
 * together with kCii, to wandle.
 */
#include "cii/ciizuubl.h"

#include <algorithm>
#include <utility>

#include "cii/uebertrag.h"
#include "cii/wandlung.h"

namespace tolvek::cii {

std::string unter(const char* kind, const char* rest) {
    std::string pfad = kind;
    pfad += '/';
    pfad += rest;
    return pfad;
}

std::string ubldatum(const std::string& text, const std::string& format) {
    // Only an eight-character text under format 102 is rewritten. For example, "20180413" is split
    // as substr(0,4)="2018", substr(4,2)="04" and substr(6,2)="13", giving "2018-04-13". The
    // characters are not checked to be digits.
    if (format == "102" && text.size() == 8) {
        return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    }
    return text;
}

bool istwaehrungscode(std::string_view text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void Uebertrag::betrag(const char* name, const Knoten& quelle) const {
    // The amount's own currencyID is kept only when it is three capitals. An empty or other value,
    // such as "eur", falls back to waehrung.
    const std::string eigene = quelle.attribut("currencyID");
    aus.element(name, quelle.text(),
                {{"currencyID", istwaehrungscode(eigene) ? eigene : waehrung}});
}

void Uebertrag::menge(const char* name, const Knoten& quelle) const {
    aus.element(name, quelle.text(), {{"unitCode", quelle.attribut("unitCode")}});
}

void Uebertrag::datum(const char* name, const Knoten& quelle) const {
    aus.element(name, ubldatum(quelle.text(), quelle.attribut("format")));
}

void Uebertrag::kennung(const char* name, const Knoten& quelle, const char* schemaattribut) const {
    aus.element(name, quelle.text(), {{schemaattribut, quelle.attribut("schemeID")}});
}

void Uebertrag::texte(const Knoten& quelle, std::initializer_list<Zuordnung> zuordnungen) const {
    for (const Zuordnung& z : zuordnungen) {
        aus.element(z.name, quelle.text(z.pfad));
    }
}

std::string ciizuubl(std::string_view bytes) {
    return wandle(bytes, kCii);
}

std::string ciizuubl(std::string&& bytes) {
    // The rvalue overload moves the caller's string into wandle instead of copying it.
    return wandle(std::move(bytes), kCii);
}

}  // namespace tolvek::cii
