// The top of the first page: invoice data, letterhead, customer address, title, table header.
#include <algorithm>
#include <cstdint>

#include "brief/renderzustand.h"
#include "brief/seite.h"
#include "brief/steuerkennung.h"

namespace tolvek {

namespace {

// YYYY-MM-DD as DD.MM.YYYY; an absent date gives "..", a time-zone suffix is ignored.
Text datumstext(const Text& t) {
    return copytext(t, 9, 2) + "." + copytext(t, 6, 2) + "." + copytext(t, 1, 4);
}

// A currency code as the amounts' attribute can carry it: exactly three capitals A-Z.
bool istwaehrungscode(const Text& t) {
    return t.size() == 3 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// One row of the invoice data block: label before value, then the next row.
void datenzeile(Renderzustand& z, const Text& label, const Text& wert) {
    z.drucke(kDatenlabel, z.ypos, label);
    z.drucke(kDatenwert, z.ypos, wert);
    z.ypos += z.zeilenabstand;
}

// A row that vanishes whole, without advancing, when its value is empty.
void datenzeilewennda(Renderzustand& z, const Text& label, const Text& wert) {
    if (!wert.empty()) {
        datenzeile(z, label, wert);
    }
}

void rechnungsdaten(Renderzustand& z, const Text& lieferant, const Text& kontakt) {
    z.ypos = kDatenanfang;

    z.rechnungsnr = z.block("cbc:ID");
    datenzeile(z, "Rechnungsnummer:", z.rechnungsnr);

    // The customer's identifier: the scheme attribute 0002 is removed before the lookup.
    const Text kennung =
        replaceall(z.wert(z.block("cac:AccountingCustomerParty"), "cac:PartyIdentification"),
                   " schemeID=\"0002\"", "");
    datenzeilewennda(z, "Kundennummer:", z.wert(kennung, "cbc:ID"));
    datenzeilewennda(z, "Bestellnummer:", z.wert(z.block("cac:OrderReference"), "cbc:ID"));
    datenzeile(z, "Rechnungsdatum:", datumstext(z.block("cbc:IssueDate")));
    datenzeile(z, "Lieferdatum:", datumstext(z.block("cbc:ActualDeliveryDate")));
    // A credit note states when it is paid out in its payment terms; it has no cbc:DueDate.
    datenzeile(z, "F\xE4lligkeit:",
               datumstext(z.block(z.gutschrift ? "cbc:PaymentDueDate" : "cbc:DueDate")));
    const Text waehrung = z.block("cbc:DocumentCurrencyCode");
    datenzeile(z, "W\xE4hrung:", waehrung);
    if (istwaehrungscode(waehrung)) {
        z.waehrung = waehrung;
    }
    datenzeilewennda(z, "Leitweg:", z.block("cbc:BuyerReference"));
    datenzeilewennda(z,
                     "Ansprechpartner:", z.wert(z.wert(lieferant, "cac:AddressLine"), "cbc:Line"));

    steuerkennungen(z, lieferant);
    datenzeilewennda(z, "UST-ID:", z.absustid);
    datenzeilewennda(z, "Steuernummer:", z.abssteuernr);

    datenzeilewennda(
        z, "Handelsregister:", z.wert(z.wert(lieferant, "cac:PartyLegalEntity"), "cbc:CompanyID"));

    // The payee's account; a direct debit has none, and its first cbc:ID is the mandate's.
    z.absiban = z.wert(z.wert(z.block("cac:PaymentMeans"), "cac:PayeeFinancialAccount"), "cbc:ID");
    datenzeilewennda(z, "IBAN:", z.absiban);
    datenzeilewennda(z, "Tel. Kunde:", z.wert(kontakt, "cbc:Telephone"));

    // The last row leaves ypos where it is.
    const Text email = z.wert(kontakt, "cbc:ElectronicMail");
    if (!email.empty()) {
        z.drucke(kDatenlabel, z.ypos, "Email Kunde:");
        z.drucke(kDatenwert, z.ypos, email);
    }
}

void briefkopf(Renderzustand& z, const Text& lieferant) {
    z.absname = z.wert(z.wert(lieferant, "cac:PartyLegalEntity"), "cbc:RegistrationName");
    z.drucke(kLinkerRand, kKopfzeile, z.absname, 14);

    const Text anschrift = z.wert(lieferant, "cac:PostalAddress");
    z.absstrasse = z.wert(anschrift, "cbc:StreetName");
    z.drucke(kLinkerRand, kDatenanfang, z.absstrasse, 10);
    z.absort = z.wert(anschrift, "cbc:PostalZone") + " " + z.wert(anschrift, "cbc:CityName");
    z.drucke(kLinkerRand, kDatenanfang + z.zeilenabstand, z.absort, 10);
    z.abstelefon = z.wert(lieferant, "cbc:Telephone");
    z.drucke(kLinkerRand, kDatenanfang + 2 * z.zeilenabstand, "Tel.:  " + z.abstelefon, 10);
    z.absemail = z.wert(lieferant, "cbc:ElectronicMail");
    z.drucke(kLinkerRand, kDatenanfang + 3 * z.zeilenabstand, "Email: " + z.absemail, 10);

    // The small sender line above the address window.
    z.drucke(kLinkerRand, kAbsenderzeile, "Abs: " + z.absname, 7);
    z.drucke(kLinkerRand, kAbsenderzeile + 3, z.absstrasse + " - " + z.absort, 7);
    z.ypos = kAbsenderzeile + 3 + 3 + z.zeilenabstand;
}

void kundenanschrift(Renderzustand& z, const Text& kunde) {
    z.drucke(kLinkerRand, z.ypos, z.wert(kunde, "cbc:RegistrationName"), 12);
    z.ypos += z.zeilenabstand;
    const Text zusatz = z.wert(z.wert(kunde, "cac:AddressLine"), "cbc:Line");
    if (!zusatz.empty()) {
        z.drucke(kLinkerRand, z.ypos, zusatz, 12);
        z.ypos += z.zeilenabstand;
    }
    z.drucke(kLinkerRand, z.ypos, z.wert(kunde, "cbc:StreetName"), 12);
    z.ypos += z.zeilenabstand;
    z.drucke(kLinkerRand, z.ypos,
             z.wert(kunde, "cbc:PostalZone") + " " + z.wert(kunde, "cbc:CityName"), 12);
    z.ypos += 4 * z.zeilenabstand;
}

void tabellenkopf(Renderzustand& z) {
    z.drucke(kLinkerRand, z.ypos, z.belegtitel() + "  " + z.rechnungsnr, 14);
    z.ypos += 2 * z.zeilenabstand;
    z.drucke(kLinkerRand, z.ypos, trennlinie);
    z.ypos += z.zeilenabstand;
    z.drucke(kLinkerRand, z.ypos, "Pos");
    z.drucke(kSpalte.artikelnr, z.ypos, "ArtikelNr");
    z.drucke(kSpalte.bezeichnung, z.ypos, "Bezeichnung");
    z.drucke(kSpalte.menge, z.ypos, "Menge");
    z.drucke(kSpalte.mwst, z.ypos, "MWST");
    z.drucke(kSpalte.einzelpreis, z.ypos, "Einzelpreis");
    z.drucke(kSpalte.gesamtpreis, z.ypos, "Gesamtpreis");
    z.ypos += 3;
    z.drucke(kLinkerRand, z.ypos, trennlinie);
}

}  // namespace

void kopf(Renderzustand& z) {
    // The party blocks are read before the first placement, so a file that cannot be read
    // stops the run before the output is opened.
    const Text lieferant = z.wert(z.block("cac:AccountingSupplierParty"), "cac:Party");
    const Text kunde = z.wert(z.block("cac:AccountingCustomerParty"), "cac:Party");
    const Text kontakt = z.wert(z.block("cac:AccountingCustomerParty"), "cac:Contact");
    z.typcode = z.block("cbc:InvoiceTypeCode");
    rechnungsdaten(z, lieferant, kontakt);
    briefkopf(z, lieferant);
    kundenanschrift(z, kunde);
    tabellenkopf(z);
}

}  // namespace tolvek
