// The parties: seller, buyer, payee and the seller's tax representative, each as a cac:Party
// in the order UBL lists a party's parts.
#include <string>

#include "cii/uebertrag.h"

namespace tolvek::cii {

namespace {

// The party's identifiers: ram:ID as written, ram:GlobalID with its scheme.
void kennungen(const Uebertrag& u, const Knoten& partei, const std::string& glaeubigerid) {
    // All ram:ID entries come before all ram:GlobalID entries, each in its own PartyIdentification
    // with the source's schemeID; an empty scheme is left out. The creditor identifier comes last,
    // with scheme "SEPA".
    for (const Knoten& id : partei.kinder("ram:ID")) {
        u.aus.oeffne("cac:PartyIdentification");
        u.kennung("cbc:ID", id);
        u.aus.schliesse();
    }
    for (const Knoten& id : partei.kinder("ram:GlobalID")) {
        u.aus.oeffne("cac:PartyIdentification");
        u.kennung("cbc:ID", id);
        u.aus.schliesse();
    }
    if (!glaeubigerid.empty()) {
        u.aus.einzeln("cac:PartyIdentification", "cbc:ID", glaeubigerid, {{"schemeID", "SEPA"}});
    }
}

void handelsname(const Uebertrag& u, const std::string& name) {
    u.aus.einzeln("cac:PartyName", "cbc:Name", name);
}

// The tax registrations: the VAT identifier first, then the tax number, whatever order the
// source has; readers take the first as the VAT identifier.
void steuerregistrierungen(const Uebertrag& u, const Knoten& partei) {
    // The outer loop makes two passes over the registrations, first every VA and then every FC. A
    // source listing FC before VA is thus written VA first, and registrations with any other
    // schemeID are not written.
    for (const char* schema : {"VA", "FC"}) {
        for (const Knoten& r : partei.kinder("ram:SpecifiedTaxRegistration")) {
            const Knoten id = r.kind("ram:ID");
            if (id.attribut("schemeID") != schema) {
                continue;
            }
            u.aus.oeffne("cac:PartyTaxScheme");
            u.aus.element("cbc:CompanyID", id.text());
            // VA is written as scheme "VAT"; FC keeps its own name.
            u.aus.einzeln("cac:TaxScheme", "cbc:ID", std::string(schema) == "VA" ? "VAT" : "FC");
            u.aus.schliesse();
        }
    }
}

void rechtstraeger(const Uebertrag& u, const Knoten& partei, bool mitrechtsform) {
    u.aus.oeffne("cac:PartyLegalEntity");
    u.aus.element("cbc:RegistrationName", partei.text("ram:Name"));
    u.kennung("cbc:CompanyID", partei.pfad("ram:SpecifiedLegalOrganization/ram:ID"));
    // Only the seller gets a CompanyLegalForm; the buyer call passes false.
    if (mitrechtsform) {
        u.aus.element("cbc:CompanyLegalForm", partei.text("ram:Description"));
    }
    u.aus.schliesse();
}

void kontakt(const Uebertrag& u, const Knoten& partei) {
    const Knoten k = partei.kind("ram:DefinedTradeContact");
    u.aus.oeffne("cac:Contact");
    const std::string person = k.text("ram:PersonName");
    // The contact name falls back to the department name when no person is named.
    u.aus.element("cbc:Name", person.empty() ? k.text("ram:DepartmentName") : person);
    u.aus.element("cbc:Telephone",
                  k.text("ram:TelephoneUniversalCommunication/ram:CompleteNumber"));
    u.aus.element("cbc:ElectronicMail", k.text("ram:EmailURIUniversalCommunication/ram:URIID"));
    u.aus.schliesse();
}

// Seller or buyer: every part UBL gives a trading party.
void handelspartei(const Uebertrag& u, const char* rolle, const Knoten& partei,
                   const std::string& glaeubigerid, bool verkaeufer) {
    u.aus.oeffne(rolle);
    u.aus.oeffne("cac:Party");
    // The electronic address's URIID becomes the EndpointID, with its schemeID.
    u.kennung("cbc:EndpointID", partei.pfad("ram:URIUniversalCommunication/ram:URIID"));
    kennungen(u, partei, glaeubigerid);
    handelsname(u, partei.text("ram:SpecifiedLegalOrganization/ram:TradingBusinessName"));
    anschrift(u, "cac:PostalAddress", partei.kind("ram:PostalTradeAddress"));
    steuerregistrierungen(u, partei);
    rechtstraeger(u, partei, verkaeufer);
    kontakt(u, partei);
    u.aus.schliesse();
    u.aus.schliesse();
}

void zahlungsempfaenger(const Uebertrag& u, const Knoten& partei, const std::string& glaeubigerid) {
    // Without a payee in the source, no PayeeParty is written at all.
    if (!partei) {
        return;
    }
    u.aus.oeffne("cac:PayeeParty");
    kennungen(u, partei, glaeubigerid);
    // A payee gets a name, identifiers and a legal registration ID, but no address, tax scheme or
    // contact.
    handelsname(u, partei.text("ram:Name"));
    u.aus.oeffne("cac:PartyLegalEntity");
    u.kennung("cbc:CompanyID", partei.pfad("ram:SpecifiedLegalOrganization/ram:ID"));
    u.aus.schliesse();
    u.aus.schliesse();
}

void steuervertreter(const Uebertrag& u) {
    const Knoten partei = u.vereinbarung.kind("ram:SellerTaxRepresentativeTradeParty");
    if (!partei) {
        return;
    }
    u.aus.oeffne("cac:TaxRepresentativeParty");
    handelsname(u, partei.text("ram:Name"));
    anschrift(u, "cac:PostalAddress", partei.kind("ram:PostalTradeAddress"));
    steuerregistrierungen(u, partei);
    u.aus.schliesse();
}

}  // namespace

void anschrift(const Uebertrag& u, const char* element, const Knoten& adresse) {
    u.aus.oeffne(element);
    u.texte(adresse, {{"cbc:StreetName", "ram:LineOne"},
                      {"cbc:AdditionalStreetName", "ram:LineTwo"},
                      {"cbc:CityName", "ram:CityName"},
                      {"cbc:PostalZone", "ram:PostcodeCode"},
                      {"cbc:CountrySubentity", "ram:CountrySubDivisionName"}});
    // LineThree goes into a cac:AddressLine of its own, which is written only when that line has
    // text.
    u.aus.einzeln("cac:AddressLine", "cbc:Line", adresse.text("ram:LineThree"));
    u.aus.einzeln("cac:Country", "cbc:IdentificationCode", adresse.text("ram:CountryID"));
    u.aus.schliesse();
}

void parteien(const Uebertrag& u) {
    // The SEPA creditor identifier belongs to the payee, or to the seller when the seller is paid.
    const std::string glaeubigerid = u.abrechnung.text("ram:CreditorReferenceID");
    const Knoten empfaenger = u.abrechnung.kind("ram:PayeeTradeParty");
    handelspartei(u, "cac:AccountingSupplierParty", u.vereinbarung.kind("ram:SellerTradeParty"),
                  empfaenger ? std::string() : glaeubigerid, true);
    handelspartei(u, "cac:AccountingCustomerParty", u.vereinbarung.kind("ram:BuyerTradeParty"), {},
                  false);
    zahlungsempfaenger(u, empfaenger, glaeubigerid);
    steuervertreter(u);
}

}  // namespace tolvek::cii
