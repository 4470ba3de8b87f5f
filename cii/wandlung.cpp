#include "cii/wandlung.h"

#include "text/fehler.h"
#include "text/xmlfehler.h"

namespace tolvek::cii {

namespace {

constexpr const char* kUblRechnung = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr const char* kUblGutschrift = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

// A document whose declaration names an encoding the parser would misread, or that would take
// it too much memory, is refused like one that is not well-formed.
void pruefekodierung(std::string_view bytes) {
    for (const std::string& fehler : {unbekanntekodierung(bytes), zudicht(bytes)}) {
        if (!fehler.empty()) {
            throw Exception("Die CII-Rechnung ist " + fehler + ".");
        }
    }
}

}  // namespace

std::string wandle(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis,
                   const Dokumentart& art) {
    if (!ergebnis) {
        throw Exception("Die CII-Rechnung ist " + keingueltigesxml(ergebnis) + ".");
    }
    Bereich bereich;
    bereich.namensraeume = &art.namensraeume;
    const pugi::xml_node wurzel = findeerstes(doc, art.wurzel, bereich);
    if (!wurzel) {
        throw Exception(art.keinewurzel);
    }
    const Knoten cii(wurzel, &bereich);
    const Knoten handel = cii.kind(art.handel);
    const Knoten dokument = cii.kind(art.dokument);
    const bool gutschrift = dokument.text("ram:TypeCode") == "381";

    Ublschreiber aus(gutschrift ? "CreditNote" : "Invoice",
                     gutschrift ? kUblGutschrift : kUblRechnung);
    const Knoten abrechnung = handel.kind(art.abrechnung);
    const std::string waehrung = abrechnung.text("ram:InvoiceCurrencyCode");
    const Uebertrag u{aus,
                      art.pfade,
                      gutschrift,
                      dokument,
                      cii.kind(art.kontext),
                      handel.kind(art.vereinbarung),
                      handel.kind(art.lieferung),
                      abrechnung,
                      handel,
                      istwaehrungscode(waehrung) ? waehrung : kStandardwaehrung};
    kopfdaten(u);
    parteien(u);
    lieferdaten(u);
    zahlung(u);
    nachlaesse(u);
    steuern(u);
    gesamtbetraege(u);
    positionen(u);
    return aus.fertig();
}

// The default options expand only the five predefined entities and character references; a
// DOCTYPE is skipped unread, so nothing outside the bytes is ever fetched.
std::string wandle(std::string_view bytes, const Dokumentart& art) {
    pruefekodierung(bytes);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis, art);
}

std::string wandle(std::string&& bytes, const Dokumentart& art) {
    pruefekodierung(bytes);
    // The parser works in the bytes themselves: a large file is not held twice.
    std::string eigene = std::move(bytes);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis = doc.load_buffer_inplace(
        eigene.data(), eigene.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis, art);
}

}  // namespace tolvek::cii
