#pragma once
// One conversion into UBL, for either kind of CII document: the parse result checked, the root
// found, the parts run in UBL's order.

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "cii/ciiknoten.h"
#include "cii/uebertrag.h"

namespace tolvek::cii {

// What tells one kind of document from the other: its root, its namespaces, the names of the
// root's parts and of the elements that differ below them.
struct Dokumentart {
    const char* wurzel;  // "rsm:CrossIndustryInvoice"
    const Namensraeume& namensraeume;
    const Pfade& pfade;
    const char* kontext;       // rsm:ExchangedDocumentContext
    const char* dokument;      // rsm:ExchangedDocument
    const char* handel;        // rsm:SupplyChainTradeTransaction
    const char* vereinbarung;  // ram:ApplicableHeaderTradeAgreement
    const char* lieferung;     // ram:ApplicableHeaderTradeDelivery
    const char* abrechnung;    // ram:ApplicableHeaderTradeSettlement
    const char* keinewurzel;   // the message where the document has no such root
};

inline constexpr Dokumentart kCii{
    "rsm:CrossIndustryInvoice",
    kCiiNamensraeume,
    kCiiPfade,
    "rsm:ExchangedDocumentContext",
    "rsm:ExchangedDocument",
    "rsm:SupplyChainTradeTransaction",
    "ram:ApplicableHeaderTradeAgreement",
    "ram:ApplicableHeaderTradeDelivery",
    "ram:ApplicableHeaderTradeSettlement",
    "Die Datei enth\xC3\xA4lt keine UN/CEFACT CII-Rechnung (rsm:CrossIndustryInvoice)."};

inline constexpr Dokumentart kZugferd1{
    "rsm:CrossIndustryDocument",
    kZugferd1Namensraeume,
    kZugferd1Pfade,
    "rsm:SpecifiedExchangedDocumentContext",
    "rsm:HeaderExchangedDocument",
    "rsm:SpecifiedSupplyChainTradeTransaction",
    "ram:ApplicableSupplyChainTradeAgreement",
    "ram:ApplicableSupplyChainTradeDelivery",
    "ram:ApplicableSupplyChainTradeSettlement",
    "Die Datei enth\xC3\xA4lt keine ZUGFeRD-1.0-Rechnung (rsm:CrossIndustryDocument)."};

// The UBL text of the parsed document, or the German error of its parse or of a missing root.
std::string wandle(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis,
                   const Dokumentart& art);

// Parses bytes (a copy of them) and converts; the same in the bytes themselves.
std::string wandle(std::string_view bytes, const Dokumentart& art);
std::string wandle(std::string&& bytes, const Dokumentart& art);

}  // namespace tolvek::cii
