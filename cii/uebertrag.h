#pragma once
// The parts of one conversion, in the order UBL wants its elements. Each part reads its CII
// elements and writes what the UBL binding puts there.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cii/ciiknoten.h"
#include "cii/ublschreiber.h"

namespace tolvek::cii {

// A UBL element and the path of the CII element whose text it takes.
struct Zuordnung {
    const char* name;
    const char* pfad;
};

// The elements whose names differ between the CII of EN 16931 and ZUGFeRD 1.0; every other
// path is the same in both.
struct Pfade {
    const char* satz;             // a tax category's rate
    const char* summen;           // the document totals below the settlement
    const char* belegkennung;     // a referenced document's identifier
    const char* posvereinbarung;  // a line's agreement: prices, the order line
    const char* poslieferung;     // a line's delivery: the quantity
    const char* posabrechnung;    // a line's settlement: tax, totals, period
    const char* possummen;        // a line's totals below its settlement
    const char* versandkosten;    // the charges for shipping of 1.0; nullptr where there are none
};

inline constexpr Pfade kCiiPfade{"ram:RateApplicablePercent",
                                 "ram:SpecifiedTradeSettlementHeaderMonetarySummation",
                                 "ram:IssuerAssignedID",
                                 "ram:SpecifiedLineTradeAgreement",
                                 "ram:SpecifiedLineTradeDelivery",
                                 "ram:SpecifiedLineTradeSettlement",
                                 "ram:SpecifiedTradeSettlementLineMonetarySummation",
                                 nullptr};
inline constexpr Pfade kZugferd1Pfade{"ram:ApplicablePercent",
                                      "ram:SpecifiedTradeSettlementMonetarySummation",
                                      "ram:ID",
                                      "ram:SpecifiedSupplyChainTradeAgreement",
                                      "ram:SpecifiedSupplyChainTradeDelivery",
                                      "ram:SpecifiedSupplyChainTradeSettlement",
                                      "ram:SpecifiedTradeSettlementMonetarySummation",
                                      "ram:SpecifiedLogisticsServiceCharge"};

struct Uebertrag {
    Ublschreiber& aus;
    const Pfade& pfade;
    bool gutschrift;  // type code 381: a UBL CreditNote
    // Named as in CII; ZUGFeRD 1.0 has rsm:HeaderExchangedDocument,
    // rsm:SpecifiedExchangedDocumentContext, ram:ApplicableSupplyChainTradeAgreement, ...
    Knoten dokument;      // rsm:ExchangedDocument
    Knoten kontext;       // rsm:ExchangedDocumentContext
    Knoten vereinbarung;  // ram:ApplicableHeaderTradeAgreement
    Knoten lieferung;     // ram:ApplicableHeaderTradeDelivery
    Knoten abrechnung;    // ram:ApplicableHeaderTradeSettlement
    Knoten handel;        // rsm:SupplyChainTradeTransaction
    // The currency every amount states in UBL: the document's where it is a currency code, else
    // the letter's default; a long text copied into every amount would multiply the file.
    std::string waehrung;

    // An amount: its own currencyID where the source gives one, else the document's.
    void betrag(const char* name, const Knoten& quelle) const;
    // A quantity or measure with its unitCode as in the source.
    void menge(const char* name, const Knoten& quelle) const;
    // A date: format 102 (20180413) as 2018-04-13, any other text as written.
    void datum(const char* name, const Knoten& quelle) const;
    // An identifier with its schemeID as in the source.
    void kennung(const char* name, const Knoten& quelle,
                 const char* schemaattribut = "schemeID") const;
    // Plain elements in the order given, each with the text at its path below quelle.
    void texte(const Knoten& quelle, std::initializer_list<Zuordnung> zuordnungen) const;
};

// Whether text can be a currency code: exactly three capitals A-Z.
bool istwaehrungscode(std::string_view text);

// The code amounts carry when the document states none that can be one, as the letter assumes.
inline constexpr const char* kStandardwaehrung = "EUR";

// A path below a child: kind + "/" + rest.
std::string unter(const char* kind, const char* rest);

// 20180413 as 2018-04-13 when format is 102; anything else unchanged.
std::string ubldatum(const std::string& text, const std::string& format);

// The exact sum of decimal texts (12.5 + 0.25 = 12.75), with as many decimals as the longest;
// empty when a text is no plain decimal number or has more than six decimals, or when the sum
// is too large to be exact.
std::string dezimalsumme(const std::vector<std::string>& texte);

void kopfdaten(const Uebertrag& u);       // ID, dates, type, notes, currencies, references
void parteien(const Uebertrag& u);        // seller, buyer, payee, tax representative
void lieferdaten(const Uebertrag& u);     // delivery date and place
void zahlung(const Uebertrag& u);         // payment means, payment terms
void nachlaesse(const Uebertrag& u);      // document-level allowances and charges
void steuern(const Uebertrag& u);         // VAT breakdown and tax totals
void gesamtbetraege(const Uebertrag& u);  // the monetary totals
void positionen(const Uebertrag& u);      // the lines

// One CII trade party's address as cac:PostalAddress or another address element.
void anschrift(const Uebertrag& u, const char* element, const Knoten& adresse);
// A tax category (ram:ApplicableTradeTax or ram:CategoryTradeTax) as element.
void steuerkategorie(const Uebertrag& u, const char* element, const Knoten& steuer);
// An allowance or charge (ram:SpecifiedTradeAllowanceCharge) as cac:AllowanceCharge.
void nachlass(const Uebertrag& u, const Knoten& ac, bool mitsteuer);

}  // namespace tolvek::cii
