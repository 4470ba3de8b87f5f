// The settlement: delivery, payment means and terms, allowances and charges, the VAT
// breakdown and the monetary totals.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cii/uebertrag.h"
#include "text/dezimal.h"
#include "text/fehler.h"

namespace tolvek::cii {

namespace {

// Writes the delivery location and then the delivery party as siblings inside whatever element the
// caller has opened; lieferdaten opens cac:Delivery around them.
void lieferort(const Uebertrag& u, const Knoten& empfaenger) {
    u.aus.oeffne("cac:DeliveryLocation");
    // ram:GlobalID is used only when the ship-to party has no ram:ID child at all.
    Knoten id = empfaenger.kind("ram:ID");
    if (!id) {
        id = empfaenger.kind("ram:GlobalID");
    }
    u.kennung("cbc:ID", id);
    anschrift(u, "cac:Address", empfaenger.kind("ram:PostalTradeAddress"));
    u.aus.schliesse();
    u.aus.oeffne("cac:DeliveryParty");
    u.aus.einzeln("cac:PartyName", "cbc:Name", empfaenger.text("ram:Name"));
    u.aus.schliesse();
}

// Writes one cac:PaymentMeans for one CII payment means. The settlement's PaymentReference is
// repeated in each means, and mandat is the single mandate that zahlung picked from the payment
// terms.
void zahlungsmittel(const Uebertrag& u, const Knoten& mittel, const std::string& mandat) {
    u.aus.oeffne("cac:PaymentMeans");
    u.aus.element("cbc:PaymentMeansCode", mittel.text("ram:TypeCode"),
                  {{"name", mittel.text("ram:Information")}});
    u.aus.element("cbc:PaymentID", u.abrechnung.text("ram:PaymentReference"));

    // A card account is written only when CII carries a financial card element.
    const Knoten karte = mittel.kind("ram:ApplicableTradeSettlementFinancialCard");
    if (karte) {
        u.aus.oeffne("cac:CardAccount");
        u.aus.element("cbc:PrimaryAccountNumberID", karte.text("ram:ID"));
        // UBL requires the card network, which CII does not carry.
        u.aus.element("cbc:NetworkID", "mapped-from-cii");
        u.aus.element("cbc:HolderName", karte.text("ram:CardholderName"));
        u.aus.schliesse();
    }

    const Knoten konto = mittel.kind("ram:PayeePartyCreditorFinancialAccount");
    // The payee account element is opened even when CII has no creditor account; an empty Knoten
    // then yields empty texts for the ID and the name.
    u.aus.oeffne("cac:PayeeFinancialAccount");
    const std::string iban = konto.text("ram:IBANID");
    // The IBAN is preferred, and the proprietary account ID is used only when the IBAN text is
    // empty.
    u.aus.element("cbc:ID", iban.empty() ? konto.text("ram:ProprietaryID") : iban);
    u.aus.element("cbc:Name", konto.text("ram:AccountName"));
    u.aus.oeffne("cac:FinancialInstitutionBranch");
    u.aus.element("cbc:ID",
                  mittel.text("ram:PayeeSpecifiedCreditorFinancialInstitution/ram:BICID"));
    u.aus.schliesse();
    u.aus.schliesse();

    // A direct debit: the mandate and the account debited.
    const std::string lastschriftkonto =
        mittel.text("ram:PayerPartyDebtorFinancialAccount/ram:IBANID");
    // A mandate block is written when a debtor IBAN exists, or when a mandate exists and the type
    // code is "59". For example, code "58" with a mandate but no debtor IBAN writes no block.
    if (!lastschriftkonto.empty() || (!mandat.empty() && mittel.text("ram:TypeCode") == "59")) {
        u.aus.oeffne("cac:PaymentMandate");
        u.aus.element("cbc:ID", mandat);
        u.aus.einzeln("cac:PayerFinancialAccount", "cbc:ID", lastschriftkonto);
        u.aus.schliesse();
    }
    u.aus.schliesse();
}

// Writes one cac:PaymentTerms per CII terms element; only credit notes get a due date here.
void zahlungsbedingungen(const Uebertrag& u) {
    for (const Knoten& t : u.abrechnung.kinder("ram:SpecifiedTradePaymentTerms")) {
        u.aus.oeffne("cac:PaymentTerms");
        u.aus.element("cbc:Note", t.text("ram:Description"));
        if (u.gutschrift) {
            // A CreditNote has no DueDate of its own; the terms carry it.
            u.datum("cbc:PaymentDueDate", t.pfad("ram:DueDateDateTime/udt:DateTimeString"));
        }
        u.aus.schliesse();
    }
}

// The indicator as UBL writes it; CII has it as udt:Indicator true/false.
std::string anzeiger(const Knoten& ac) {
    // Passes the indicator text on unchanged; no conversion is applied.
    return ac.text("ram:ChargeIndicator/udt:Indicator");
}

// What CII writes as an amount: digits and a point, "-" in front alone, no "+" and no blanks.
bool schlicht(const std::string& t) {
    // A "-" is allowed only as the first character, so "-12.50" passes while "+3", " 3" and "1-2"
    // fail. "1.2.3" and "" pass here and are left to Dezimal::lies.
    const std::size_t anfang = !t.empty() && t[0] == '-' ? 1 : 0;
    return t.find_first_not_of("0123456789.", anfang) == std::string::npos;
}

}  // namespace

// Any text that is not plain, cannot be read, or has more than six decimal places makes the whole
// result empty. So does an Exception raised while reading or adding. {"19.00","7.35"} gives the
// sum of both as Dezimal::text writes it.
std::string dezimalsumme(const std::vector<std::string>& texte) {
    Dezimal summe;
    try {
        for (const std::string& t : texte) {
            const std::optional<Dezimal> wert = schlicht(t) ? Dezimal::lies(t) : std::nullopt;
            if (!wert || wert->stellen() > 6) {
                return {};
            }
            summe += *wert;
        }
    } catch (const Exception&) {
        return {};
    }
    return summe.text();
}

// Writes one tax category under the element name the caller gives. The rate path comes from
// u.pfade.satz, so it follows the document's kind, and the scheme ID comes from the tax type code.
void steuerkategorie(const Uebertrag& u, const char* element, const Knoten& steuer) {
    u.aus.oeffne(element);
    u.texte(steuer, {{"cbc:ID", "ram:CategoryCode"},
                     {"cbc:Percent", u.pfade.satz},
                     {"cbc:TaxExemptionReasonCode", "ram:ExemptionReasonCode"},
                     {"cbc:TaxExemptionReason", "ram:ExemptionReason"}});
    u.aus.einzeln("cac:TaxScheme", "cbc:ID", steuer.text("ram:TypeCode"));
    u.aus.schliesse();
}

// The tax category is written only when mitsteuer is set.
void nachlass(const Uebertrag& u, const Knoten& ac, bool mitsteuer) {
    u.aus.oeffne("cac:AllowanceCharge");
    u.aus.element("cbc:ChargeIndicator", anzeiger(ac));
    u.aus.element("cbc:AllowanceChargeReasonCode", ac.text("ram:ReasonCode"));
    u.aus.element("cbc:AllowanceChargeReason", ac.text("ram:Reason"));
    u.aus.element("cbc:MultiplierFactorNumeric", ac.text("ram:CalculationPercent"));
    u.betrag("cbc:Amount", ac.kind("ram:ActualAmount"));
    u.betrag("cbc:BaseAmount", ac.kind("ram:BasisAmount"));
    if (mitsteuer) {
        steuerkategorie(u, "cac:TaxCategory", ac.kind("ram:CategoryTradeTax"));
    }
    u.aus.schliesse();
}

// Writes the delivery date first and then the location and party, all inside one cac:Delivery.
void lieferdaten(const Uebertrag& u) {
    const Knoten datum = u.lieferung.pfad(
        "ram:ActualDeliverySupplyChainEvent/ram:OccurrenceDateTime/udt:DateTimeString");
    const Knoten empfaenger = u.lieferung.kind("ram:ShipToTradeParty");
    u.aus.oeffne("cac:Delivery");
    u.datum("cbc:ActualDeliveryDate", datum);
    lieferort(u, empfaenger);
    u.aus.schliesse();
}

// The mandate is taken from the first payment terms whose DirectDebitMandateID is non-empty, and
// it is shared by every payment means. All means are written before any terms.
void zahlung(const Uebertrag& u) {
    std::string mandat;
    for (const Knoten& t : u.abrechnung.kinder("ram:SpecifiedTradePaymentTerms")) {
        if (mandat.empty()) {
            mandat = t.text("ram:DirectDebitMandateID");
        }
    }
    for (const Knoten& m : u.abrechnung.kinder("ram:SpecifiedTradeSettlementPaymentMeans")) {
        zahlungsmittel(u, m, mandat);
    }
    zahlungsbedingungen(u);
}

void nachlaesse(const Uebertrag& u) {
    for (const Knoten& ac : u.abrechnung.kinder("ram:SpecifiedTradeAllowanceCharge")) {
        nachlass(u, ac, true);
    }
    // A null path means the document's kind has no separate shipping charge, so only the ordinary
    // allowances and charges are written.
    if (u.pfade.versandkosten == nullptr) {
        return;
    }
    // Shipping is a charge of its own in 1.0; UBL has it as any other document-level charge.
    for (const Knoten& v : u.abrechnung.kinder(u.pfade.versandkosten)) {
        u.aus.oeffne("cac:AllowanceCharge");
        u.aus.element("cbc:ChargeIndicator", "true");
        u.aus.element("cbc:AllowanceChargeReason", v.text("ram:Description"));
        u.betrag("cbc:Amount", v.kind("ram:AppliedAmount"));
        steuerkategorie(u, "cac:TaxCategory", v.kind("ram:AppliedTradeTax"));
        u.aus.schliesse();
    }
}

// Writes one cac:TaxTotal with the breakdown. Each tax total amount other than the chosen one is
// then written in a cac:TaxTotal of its own, without subtotals.
void steuern(const Uebertrag& u) {
    const Knoten summen = u.abrechnung.kind(u.pfade.summen);
    const std::vector<Knoten> steuerbetraege = summen.kinder("ram:TaxTotalAmount");
    // The tax total in the document's currency carries the breakdown; one in the tax currency
    // follows on its own.
    Knoten inwaehrung;
    for (const Knoten& b : steuerbetraege) {
        const std::string w = b.attribut("currencyID");
        // The first total whose currencyID is the document currency, or is not a currency code at
        // all (missing, say), is chosen. With totals in EUR and USD and a USD document, the USD
        // one carries the breakdown and the EUR one follows alone.
        if (!inwaehrung && (!istwaehrungscode(w) || w == u.waehrung)) {
            inwaehrung = b;
        }
    }
    const std::vector<Knoten> aufschluesselung = u.abrechnung.kinder("ram:ApplicableTradeTax");
    u.aus.oeffne("cac:TaxTotal");
    if (inwaehrung) {
        u.betrag("cbc:TaxAmount", inwaehrung);
    } else {
        // CII may leave the VAT total out; UBL needs it, and it is the breakdown's sum.
        std::vector<std::string> betraege;
        for (const Knoten& s : aufschluesselung) {
            betraege.push_back(s.text("ram:CalculatedAmount"));
        }
        // If any breakdown amount is unreadable, dezimalsumme yields an empty text for the tax
        // amount.
        u.aus.element("cbc:TaxAmount", dezimalsumme(betraege), {{"currencyID", u.waehrung}});
    }
    for (const Knoten& s : aufschluesselung) {
        u.aus.oeffne("cac:TaxSubtotal");
        u.betrag("cbc:TaxableAmount", s.kind("ram:BasisAmount"));
        u.betrag("cbc:TaxAmount", s.kind("ram:CalculatedAmount"));
        steuerkategorie(u, "cac:TaxCategory", s);
        u.aus.schliesse();
    }
    u.aus.schliesse();
    for (const Knoten& b : steuerbetraege) {
        // When no total was chosen, inwaehrung.roh() is a null node that matches no amount, so
        // every amount gets its own TaxTotal after the computed one.
        if (b.roh() != inwaehrung.roh()) {
            u.aus.oeffne("cac:TaxTotal");
            u.betrag("cbc:TaxAmount", b);
            u.aus.schliesse();
        }
    }
}

// Copies the CII monetary totals one-to-one onto the UBL totals, in the order UBL lists them; the
// totals node comes from the path of the document's kind.
void gesamtbetraege(const Uebertrag& u) {
    const Knoten s = u.abrechnung.kind(u.pfade.summen);
    u.aus.oeffne("cac:LegalMonetaryTotal");
    u.betrag("cbc:LineExtensionAmount", s.kind("ram:LineTotalAmount"));
    u.betrag("cbc:TaxExclusiveAmount", s.kind("ram:TaxBasisTotalAmount"));
    u.betrag("cbc:TaxInclusiveAmount", s.kind("ram:GrandTotalAmount"));
    u.betrag("cbc:AllowanceTotalAmount", s.kind("ram:AllowanceTotalAmount"));
    u.betrag("cbc:ChargeTotalAmount", s.kind("ram:ChargeTotalAmount"));
    u.betrag("cbc:PrepaidAmount", s.kind("ram:TotalPrepaidAmount"));
    u.betrag("cbc:PayableRoundingAmount", s.kind("ram:RoundingAmount"));
    u.betrag("cbc:PayableAmount", s.kind("ram:DuePayableAmount"));
    u.aus.schliesse();
}

}  // namespace tolvek::cii
