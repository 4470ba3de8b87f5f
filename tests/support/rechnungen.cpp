/*
 * Turns a Rechnung into UBL text and reads back what a render run placed. xml() writes the
 * elements in one fixed order, picks invoice or credit-note names from gutschrift, and inserts the
 * string fields as they are, so a test can put any markup into them. rendereaufzeichnung renders a
 * file into an Aufzeichnung. The other functions scan its placements in recording order: by page,
 * by exact text, as printable lines, or as label and value pairs of the totals block.
 */
#include "tests/support/rechnungen.h"

#include <gtest/gtest.h>

#include "lauf/renderlauf.h"

namespace tolvek::test {

// Items are numbered from 1, so mitposten(3) gives "Artikel 1" to "Artikel 3", and an n of 0 or
// below gives none; every other field keeps the Posten and Rechnung defaults.
Rechnung Rechnung::mitposten(int n) {
    Rechnung r;
    for (int i = 1; i <= n; ++i) {
        Posten p;
        p.name = "Artikel " + std::to_string(i);
        r.posten.push_back(p);
    }
    return r;
}

std::string Rechnung::xml() const {
    // Root and line element both follow gutschrift, and the closing tag at the end reuses wurzel,
    // so the document stays balanced either way.
    const std::string wurzel = gutschrift ? "CreditNote" : "Invoice";
    const std::string zeile = gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine";
    // The namespace is built from the root name, so "Invoice" gives the namespace ending in
    // ":Invoice-2"; the issue date is fixed and nummer goes in unescaped.
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + wurzel +
                    " xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:" + wurzel +
                    "-2\">\n"
                    "<cbc:ID>" +
                    nummer +
                    "</cbc:ID>\n"
                    "<cbc:IssueDate>2025-12-31</cbc:IssueDate>\n";
    // A credit note's due date goes into PaymentTerms instead, so faellig shows up in one element
    // only.
    if (!gutschrift && !faellig.empty()) {
        x += "<cbc:DueDate>" + faellig + "</cbc:DueDate>\n";
    }
    if (!typcode.empty()) {
        const std::string element = gutschrift ? "cbc:CreditNoteTypeCode" : "cbc:InvoiceTypeCode";
        x += "<" + element + ">" + typcode + "</" + element + ">\n";
    }
    x += "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>\n"
         "<cac:AccountingSupplierParty>\n<cac:Party>\n"
         "<cac:PostalAddress>\n<cbc:StreetName>Weg 1</cbc:StreetName>\n"
         "<cbc:CityName>Bonn</cbc:CityName>\n<cbc:PostalZone>53111</cbc:PostalZone>\n"
         "</cac:PostalAddress>\n" +
         steuerschemata +
         "<cac:PartyLegalEntity>\n<cbc:RegistrationName>Lieferant GmbH</cbc:RegistrationName>\n"
         "</cac:PartyLegalEntity>\n"
         "</cac:Party>\n</cac:AccountingSupplierParty>\n"
         "<cac:AccountingCustomerParty>\n<cac:Party>\n"
         "<cac:PostalAddress>\n<cbc:StreetName>Platz 2</cbc:StreetName>\n"
         "<cbc:CityName>Trier</cbc:CityName>\n<cbc:PostalZone>54290</cbc:PostalZone>\n";
    if (kundenadresszeile) {
        x += "<cac:AddressLine>\n<cbc:Line>Abteilung Einkauf</cbc:Line>\n</cac:AddressLine>\n";
    }
    x += "</cac:PostalAddress>\n"
         "<cac:PartyLegalEntity>\n<cbc:RegistrationName>Kunde KG</cbc:RegistrationName>\n"
         "</cac:PartyLegalEntity>\n"
         "</cac:Party>\n</cac:AccountingCustomerParty>\n";
    // PaymentTerms appears for a note or for a credit note's due date; an invoice that has only
    // faellig gets none.
    if (!zahlungshinweis.empty() || (gutschrift && !faellig.empty())) {
        x += "<cac:PaymentTerms>\n";
        if (!zahlungshinweis.empty()) {
            x += "<cbc:Note>" + zahlungshinweis + "</cbc:Note>\n";
        }
        if (gutschrift && !faellig.empty()) {
            x += "<cbc:PaymentDueDate>" + faellig + "</cbc:PaymentDueDate>\n";
        }
        x += "</cac:PaymentTerms>\n";
    }
    if (!zahlungsmittel.empty()) {
        x += "<cac:PaymentMeans>\n" + zahlungsmittel + "</cac:PaymentMeans>\n";
    }
    if (!steuer.empty()) {
        x += "<cac:TaxTotal>\n" + steuer + "</cac:TaxTotal>\n";
    }
    x += "<cac:LegalMonetaryTotal>\n" + gesamt + "</cac:LegalMonetaryTotal>\n";
    int nr = 0;
    for (const Posten& p : posten) {
        std::string menge = p.menge;
        if (gutschrift) {
            // Both names are 16 bytes long, so each replace keeps the length and the search can go
            // on from i. The opening and closing tags of menge are both renamed, and the new name
            // holds no further match.
            for (std::size_t i = menge.find("InvoicedQuantity"); i != std::string::npos;
                 i = menge.find("InvoicedQuantity", i)) {
                menge.replace(i, 16, "CreditedQuantity");
            }
        }
        // Lines get IDs 1, 2, ... in the order of posten; menge is inserted whole and then ends
        // its own line.
        x += "<" + zeile + ">\n<cbc:ID>" + std::to_string(++nr) + "</cbc:ID>\n" + menge +
             "\n<cbc:LineExtensionAmount currencyID=\"EUR\">" + p.betrag +
             "</cbc:LineExtensionAmount>\n<cac:Item>\n";
        if (!p.beschreibung.empty()) {
            x += "<cbc:Description>" + p.beschreibung + "</cbc:Description>\n";
        }
        // The tax category is always S; only the percent comes from the item.
        x += "<cbc:Name>" + p.name +
             "</cbc:Name>\n"
             "<cac:ClassifiedTaxCategory>\n<cbc:ID>S</cbc:ID>\n<cbc:Percent>" +
             p.satz +
             "</cbc:Percent>\n</cac:ClassifiedTaxCategory>\n</cac:Item>\n"
             "<cac:Price>\n" +
             p.preis + "\n</cac:Price>\n</" + zeile + ">\n";
    }
    x += "</" + wurzel + ">\n";
    return x;
}

Aufzeichnung rendereaufzeichnung(const Text& pfad, bool langtext, bool beiblatt) {
    Aufzeichnung a;
    Hauptfelder felder;
    felder.beiblatt = beiblatt;
    rendere(felder, pfad, langtext, a);
    return a;
}

std::vector<Platzierung> aufseite(const Aufzeichnung& a, int seite) {
    std::vector<Platzierung> ergebnis;
    for (const Platzierung& p : a.platzierungen()) {
        if (p.seite == seite) {
            ergebnis.push_back(p);
        }
    }
    return ergebnis;
}

std::vector<std::string> sichtbar(const Aufzeichnung& a) {
    std::vector<std::string> zeilen;
    for (const Platzierung& p : a.platzierungen()) {
        if (!p.text.empty()) {
            zeilen.push_back(Aufzeichnung::zeile(p));
        }
    }
    return zeilen;
}

// The comparison is exact. When nothing matches, a non-fatal failure is recorded and a placement
// of zeros and empty texts is returned, so the test can run on.
Platzierung finde(const Aufzeichnung& a, const Text& text) {
    for (const Platzierung& p : a.platzierungen()) {
        if (p.text == text) {
            return p;
        }
    }
    ADD_FAILURE() << "not placed: " << text;
    return Platzierung{0, 0, 0, "", "", 0};
}

bool enthaelt(const Aufzeichnung& a, const Text& text) {
    for (const Platzierung& p : a.platzierungen()) {
        if (p.text == text) {
            return true;
        }
    }
    return false;
}

// A totals row is a size-10 placement at x 125 directly followed by one at x 165, so a label
// "Netto" and then "10,00" give "Netto=10,00". The bound i + 1 < size keeps alle[i + 1] in range
// and skips the loop when there are fewer than two placements.
std::vector<std::string> summenzeilen(const Aufzeichnung& a) {
    std::vector<std::string> zeilen;
    const auto& alle = a.platzierungen();
    for (std::size_t i = 0; i + 1 < alle.size(); ++i) {
        if (alle[i].x == 125 && alle[i].groesse == 10 && alle[i + 1].x == 165) {
            zeilen.push_back(alle[i].text + "=" + alle[i + 1].text);
        }
    }
    return zeilen;
}

}  // namespace tolvek::test
