// The lines: cac:InvoiceLine, or cac:CreditNoteLine with its credited quantity.
#include <string>

#include "cii/uebertrag.h"

namespace tolvek::cii {

namespace {

void artikel(const Uebertrag& u, const Knoten& produkt, const Knoten& steuer) {
    u.aus.oeffne("cac:Item");
    u.aus.element("cbc:Description", produkt.text("ram:Description"));
    u.aus.element("cbc:Name", produkt.text("ram:Name"));
    u.aus.einzeln("cac:BuyersItemIdentification", "cbc:ID", produkt.text("ram:BuyerAssignedID"));
    u.aus.einzeln("cac:SellersItemIdentification", "cbc:ID", produkt.text("ram:SellerAssignedID"));
    u.aus.oeffne("cac:StandardItemIdentification");
    // StandardItemIdentification appears only when the GlobalID has text; its schemeID is taken as
    // stated.
    u.kennung("cbc:ID", produkt.kind("ram:GlobalID"));
    u.aus.schliesse();
    u.aus.einzeln("cac:OriginCountry", "cbc:IdentificationCode",
                  produkt.text("ram:OriginTradeCountry/ram:ID"));
    // Each classification gets its own CommodityClassification, with the code's listID and
    // listVersionID; empty attributes are dropped.
    for (const Knoten& k : produkt.kinder("ram:DesignatedProductClassification")) {
        const Knoten code = k.kind("ram:ClassCode");
        u.aus.oeffne("cac:CommodityClassification");
        u.aus.element("cbc:ItemClassificationCode", code.text(),
                      {{"listID", code.attribut("listID")},
                       {"listVersionID", code.attribut("listVersionID")}});
        u.aus.schliesse();
    }
    // The item's tax category comes from the line settlement's ApplicableTradeTax and is written
    // between the classifications and the item properties.
    steuerkategorie(u, "cac:ClassifiedTaxCategory", steuer);
    for (const Knoten& m : produkt.kinder("ram:ApplicableProductCharacteristic")) {
        u.aus.oeffne("cac:AdditionalItemProperty");
        u.aus.element("cbc:Name", m.text("ram:Description"));
        u.aus.element("cbc:Value", m.text("ram:Value"));
        u.aus.schliesse();
    }
    u.aus.schliesse();
}

void preis(const Uebertrag& u, const Knoten& vereinbarung) {
    const Knoten netto = vereinbarung.kind("ram:NetPriceProductTradePrice");
    const Knoten brutto = vereinbarung.kind("ram:GrossPriceProductTradePrice");
    u.aus.oeffne("cac:Price");
    u.betrag("cbc:PriceAmount", netto.kind("ram:ChargeAmount"));
    // BaseQuantity prefers the net price's basis and falls back to the gross price's basis.
    Knoten basis = netto.kind("ram:BasisQuantity");
    if (!basis) {
        basis = brutto.kind("ram:BasisQuantity");
    }
    u.menge("cbc:BaseQuantity", basis);
    const Knoten rabatt = brutto.kind("ram:AppliedTradeAllowanceCharge");
    // For example, a gross price of 10.00 with a discount of 1.00 is written as Amount 1.00 and
    // BaseAmount 10.00, beside a PriceAmount of 9.00 from the net price.
    if (rabatt) {
        // The gross price and the discount that leads to the net price; UBL has the gross
        // price only as the base of that discount.
        u.aus.oeffne("cac:AllowanceCharge");
        u.aus.element("cbc:ChargeIndicator", "false");
        u.betrag("cbc:Amount", rabatt.kind("ram:ActualAmount"));
        u.betrag("cbc:BaseAmount", brutto.kind("ram:ChargeAmount"));
        u.aus.schliesse();
    }
    u.aus.schliesse();
}

void position(const Uebertrag& u, const Knoten& p) {
    // The agreement, delivery, settlement and totals element names come from pfade, so the same
    // code reads both syntaxes.
    const Knoten dokument = p.kind("ram:AssociatedDocumentLineDocument");
    const Knoten vereinbarung = p.kind(u.pfade.posvereinbarung);
    const Knoten abrechnung = p.kind(u.pfade.posabrechnung);

    // The root decides the line element. A credit note also uses CreditedQuantity instead of
    // InvoicedQuantity.
    u.aus.oeffne(u.gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine");
    u.aus.element("cbc:ID", dokument.text("ram:LineID"));
    for (const Knoten& n : dokument.kinder("ram:IncludedNote")) {
        u.aus.element("cbc:Note", n.text("ram:Content"));
    }
    u.menge(u.gutschrift ? "cbc:CreditedQuantity" : "cbc:InvoicedQuantity",
            p.pfad(unter(u.pfade.poslieferung, "ram:BilledQuantity")));
    u.betrag("cbc:LineExtensionAmount",
             abrechnung.pfad(unter(u.pfade.possummen, "ram:LineTotalAmount")));
    u.aus.element("cbc:AccountingCost",
                  abrechnung.text("ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID"));

    const Knoten periode = abrechnung.kind("ram:BillingSpecifiedPeriod");
    // The InvoicePeriod appears only when a start or end date has text.
    u.aus.oeffne("cac:InvoicePeriod");
    u.datum("cbc:StartDate", periode.pfad("ram:StartDateTime/udt:DateTimeString"));
    u.datum("cbc:EndDate", periode.pfad("ram:EndDateTime/udt:DateTimeString"));
    u.aus.schliesse();

    u.aus.einzeln("cac:OrderLineReference", "cbc:LineID",
                  vereinbarung.text("ram:BuyerOrderReferencedDocument/ram:LineID"));

    for (const Knoten& d : abrechnung.kinder("ram:AdditionalReferencedDocument")) {
        u.aus.oeffne("cac:DocumentReference");
        u.aus.element("cbc:ID", d.text(u.pfade.belegkennung),
                      {{"schemeID", d.text("ram:ReferenceTypeCode")}});
        u.aus.element("cbc:DocumentTypeCode", d.text("ram:TypeCode"));
        u.aus.schliesse();
    }
    // Line allowances and charges go through nachlass with mitsteuer set to false.
    for (const Knoten& ac : abrechnung.kinder("ram:SpecifiedTradeAllowanceCharge")) {
        nachlass(u, ac, false);
    }
    // The item follows the allowances and precedes the price, matching the order of a UBL line.
    artikel(u, p.kind("ram:SpecifiedTradeProduct"), abrechnung.kind("ram:ApplicableTradeTax"));
    preis(u, vereinbarung);
    u.aus.schliesse();
}

}  // namespace

void positionen(const Uebertrag& u) {
    for (const Knoten& p : u.handel.kinder("ram:IncludedSupplyChainTradeLineItem")) {
        position(u, p);
    }
}

}  // namespace tolvek::cii
