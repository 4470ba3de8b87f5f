#pragma once
// Test invoices: small UBL invoices built in code where a test needs many items or one varied
// value, and a render run's recording read back.

#include <string>
#include <vector>

#include "output/aufzeichnung.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "text/text.h"

namespace tolvek::test {

struct Posten {
    std::string name = "Artikel";
    std::string satz = "19";
    std::string betrag = "10.00";
    std::string menge = "<cbc:InvoicedQuantity unitCode=\"C62\">1</cbc:InvoicedQuantity>";
    std::string preis = "<cbc:PriceAmount currencyID=\"EUR\">10.00</cbc:PriceAmount>";
    std::string beschreibung;  // empty: no Description element
};

struct Rechnung {
    std::string nummer = "R-1";
    bool kundenadresszeile = false;
    std::vector<Posten> posten;
    // The content of cac:LegalMonetaryTotal.
    std::string gesamt =
        "<cbc:TaxExclusiveAmount currencyID=\"EUR\">10.00</cbc:TaxExclusiveAmount>\n"
        "<cbc:TaxInclusiveAmount currencyID=\"EUR\">11.90</cbc:TaxInclusiveAmount>\n"
        "<cbc:AllowanceTotalAmount currencyID=\"EUR\">0.00</cbc:AllowanceTotalAmount>\n"
        "<cbc:PrepaidAmount currencyID=\"EUR\">0.00</cbc:PrepaidAmount>\n"
        "<cbc:PayableAmount currencyID=\"EUR\">11.90</cbc:PayableAmount>\n";
    std::string zahlungshinweis;  // empty: no PaymentTerms
    std::string zahlungsmittel;   // the content of cac:PaymentMeans; empty: none
    // The content of cac:TaxTotal; empty: none. The VAT total of the totals above, without a
    // breakdown (the page computes it from the lines), so the invoice adds up.
    std::string steuer = "<cbc:TaxAmount currencyID=\"EUR\">1.90</cbc:TaxAmount>\n";
    // The supplier's cac:PartyTaxScheme elements, whole.
    std::string steuerschemata =
        "<cac:PartyTaxScheme>\n<cbc:CompanyID>DE999999999</cbc:CompanyID>\n"
        "</cac:PartyTaxScheme>\n";
    std::string typcode;  // cbc:InvoiceTypeCode or cbc:CreditNoteTypeCode; empty: none
    // A UBL CreditNote: its root, cac:CreditNoteLine and cbc:CreditedQuantity.
    bool gutschrift = false;
    // The due date: cbc:DueDate of an invoice, cbc:PaymentDueDate in the payment terms of a
    // credit note; empty: none.
    std::string faellig;

    // n items "Artikel 1" ... "Artikel n" at 19 % and 10.00 each.
    static Rechnung mitposten(int n);
    // The invoice as UBL text with LF line ends, one element per line.
    std::string xml() const;
};

// Renders the file at pfad onto a recording, with the German decimal comma; the letter alone
// unless beiblatt.
Aufzeichnung rendereaufzeichnung(const Text& pfad, bool langtext = false, bool beiblatt = false);

// The placements of one page, or those at one x and page.
std::vector<Platzierung> aufseite(const Aufzeichnung& a, int seite);
// The lines "seite x y groesse text" of every placement whose text is not empty.
std::vector<std::string> sichtbar(const Aufzeichnung& a);
// Finds the first placement of text (after normalisation); fails the test when absent.
Platzierung finde(const Aufzeichnung& a, const Text& text);
bool enthaelt(const Aufzeichnung& a, const Text& text);
// The rows of the totals block as "label=value", top to bottom.
std::vector<std::string> summenzeilen(const Aufzeichnung& a);

}  // namespace tolvek::test
