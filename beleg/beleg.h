#pragma once
// The business terms of one e-invoice (EN 16931) as plain values, read from its UBL text.
// The check, the supplementary sheet, the attachments and the payment code read this; the
// letter reads the UBL text itself.
//
// A term the document leaves out is std::nullopt; one it writes empty is an empty text. Texts
// are the element's text as UTF-8, entities decoded, white space kept as written (a text of
// white space alone reads as empty, as the XML parser drops it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beleg/befund.h"
#include "text/dezimal.h"

namespace tolvek {

using Feld = std::optional<std::string>;

// An amount, quantity, rate or percentage: the text as written, its exact value (nothing when
// the text is no decimal number), and its unit: currencyID for an amount, unitCode for a
// quantity, nothing for a rate.
struct Zahl {
    std::string text;
    std::optional<Dezimal> wert;
    std::string einheit;
    bool operator==(const Zahl&) const = default;
};
using Zahlfeld = std::optional<Zahl>;

// An identifier with its scheme (schemeID, or listID for a classification).
struct Kennung {
    std::string wert;
    std::string schema;         // schemeID / listID; empty when not given
    std::string schemaversion;  // listVersionID of a classification; empty when not given
    bool operator==(const Kennung&) const = default;
};
using Kennungsfeld = std::optional<Kennung>;

struct Zeitraum {
    Feld beginn;  // BT-73 / BT-134 StartDate
    Feld ende;    // BT-74 / BT-135 EndDate
    bool operator==(const Zeitraum&) const = default;
};

// BG-5, BG-8, BG-12, BG-15: a postal address.
struct Anschrift {
    Feld strasse;  // BT-35 StreetName
    Feld zusatz;   // BT-36 AdditionalStreetName
    Feld zeile3;   // BT-162 AddressLine/Line
    Feld ort;      // BT-37 CityName
    Feld plz;      // BT-38 PostalZone
    Feld region;   // BT-39 CountrySubentity
    Feld land;     // BT-40 Country/IdentificationCode
    bool operator==(const Anschrift&) const = default;
};

// BG-6, BG-9: a contact.
struct Kontakt {
    Feld name;     // BT-41 / BT-56 Contact/Name
    Feld telefon;  // BT-42 / BT-57 Contact/Telephone
    Feld email;    // BT-43 / BT-58 Contact/ElectronicMail
    bool operator==(const Kontakt&) const = default;
};

// A party's tax registration: cac:PartyTaxScheme's CompanyID and its TaxScheme/ID ("VAT" for
// a VAT identifier, anything else for a tax number).
struct Steuerregistrierung {
    std::string kennung;  // BT-31 / BT-32 / BT-48 / BT-63 CompanyID
    Feld schema;          // TaxScheme/ID
    bool operator==(const Steuerregistrierung&) const = default;
};

// BG-4 seller, BG-7 buyer, BG-10 payee, BG-11 tax representative, the delivery party: what
// each of them has of these.
struct Partei {
    // BT-27 / BT-44 / BT-59 / BT-62: PartyLegalEntity/RegistrationName, else PartyName/Name
    Feld name;
    Feld handelsname;                // BT-28 / BT-45 PartyName/Name
    std::vector<Kennung> kennungen;  // BT-29 / BT-46 / BT-60 / BT-90 PartyIdentification/ID
    Kennungsfeld registernummer;     // BT-30 / BT-47 / BT-61 PartyLegalEntity/CompanyID
    Feld rechtsform;                 // BT-33 PartyLegalEntity/CompanyLegalForm
    std::vector<Steuerregistrierung> steuern;  // BT-31, BT-32 / BT-48 / BT-63 PartyTaxScheme
    Kennungsfeld elektronischeadresse;         // BT-34 / BT-49 EndpointID
    Anschrift anschrift;                       // BG-5 / BG-8 / BG-12 PostalAddress
    Kontakt kontakt;                           // BG-6 / BG-9 Contact
    bool operator==(const Partei&) const = default;
};

// BG-1: a note. UBL writes the subject code in front of the text ("#ADU#text"); the reader
// splits it off when the note begins with "#", two to four capitals and "#".
struct Notiz {
    Feld thema;        // BT-21 subject code
    std::string text;  // BT-22
    bool operator==(const Notiz&) const = default;
};

// BG-3: a preceding invoice.
struct Vorrechnung {
    std::string nummer;  // BT-25 BillingReference/InvoiceDocumentReference/ID
    Feld datum;          // BT-26 IssueDate
    bool operator==(const Vorrechnung&) const = default;
};

// BG-24: an additional supporting document, possibly with the file itself.
struct Anhang {
    std::string kennung;  // BT-122 AdditionalDocumentReference/ID
    // DocumentTypeCode (130: BT-18 object identifier; 50 in a CreditNote: BT-11 project)
    Feld typcode;
    Feld beschreibung;  // BT-123 DocumentDescription
    Feld uri;           // BT-124 Attachment/ExternalReference/URI
    Feld mime;          // BT-125 mimeCode
    Feld dateiname;     // BT-125 filename
    // BT-125 the decoded bytes; nothing when none is embedded or the base64 does not decode
    std::optional<std::string> inhalt;
    bool eingebettet = false;  // an EmbeddedDocumentBinaryObject is there (decodable or not)
    bool operator==(const Anhang&) const = default;
};

// BG-13: delivery information.
struct Lieferung {
    Feld datum;           // BT-72 ActualDeliveryDate
    Kennungsfeld ort;     // BT-71 DeliveryLocation/ID
    Anschrift anschrift;  // BG-15 DeliveryLocation/Address
    Feld empfaenger;      // BT-70 DeliveryParty/PartyName/Name
    bool operator==(const Lieferung&) const = default;
};

// BG-17: an account to transfer to.
struct Konto {
    Feld iban;  // BT-84 PayeeFinancialAccount/ID
    Feld name;  // BT-85 Name
    Feld bic;   // BT-86 FinancialInstitutionBranch/ID
    bool operator==(const Konto&) const = default;
};

// BG-18: a payment card.
struct Karte {
    Feld nummer;   // BT-87 CardAccount/PrimaryAccountNumberID
    Feld netz;     // CardAccount/NetworkID
    Feld inhaber;  // BT-88 HolderName
    bool operator==(const Karte&) const = default;
};

// BG-19: a direct debit.
struct Lastschrift {
    Feld mandat;         // BT-89 PaymentMandate/ID
    Feld belastetkonto;  // BT-91 PaymentMandate/PayerFinancialAccount/ID
    bool operator==(const Lastschrift&) const = default;
};

// BG-16: one cac:PaymentMeans.
struct Zahlungsweg {
    Feld code;                               // BT-81 PaymentMeansCode
    Feld text;                               // BT-82 PaymentMeansCode/@name
    Feld verwendungszweck;                   // BT-83 PaymentID (the first of them)
    Feld faellig;                            // PaymentDueDate (a CreditNote's BT-9)
    std::optional<Konto> konto;              // BG-17
    std::optional<Karte> karte;              // BG-18
    std::optional<Lastschrift> lastschrift;  // BG-19
    bool operator==(const Zahlungsweg&) const = default;
};

// BG-20 (allowance, ChargeIndicator false) and BG-21 (charge, true) on the document; BG-27 /
// BG-28 on a line, where no VAT category is given.
struct Zuschlag {
    bool zuschlag = false;  // ChargeIndicator
    Zahlfeld betrag;        // BT-92 / BT-99 / BT-136 / BT-141 Amount
    Zahlfeld basis;         // BT-93 / BT-100 / BT-137 / BT-142 BaseAmount
    Zahlfeld prozent;       // BT-94 / BT-101 / BT-138 / BT-143 MultiplierFactorNumeric
    Feld kategorie;         // BT-95 / BT-102 TaxCategory/ID
    Zahlfeld satz;          // BT-96 / BT-103 TaxCategory/Percent
    Feld grund;             // BT-97 / BT-104 / BT-139 / BT-144 AllowanceChargeReason
    Feld grundcode;         // BT-98 / BT-105 / BT-140 / BT-145 AllowanceChargeReasonCode
    bool operator==(const Zuschlag&) const = default;
};

// BG-23: one VAT group (cac:TaxSubtotal).
struct Steuergruppe {
    Zahlfeld basis;        // BT-116 TaxableAmount
    Zahlfeld steuer;       // BT-117 TaxAmount
    Feld kategorie;        // BT-118 TaxCategory/ID
    Zahlfeld satz;         // BT-119 TaxCategory/Percent
    Feld befreiungsgrund;  // BT-120 TaxExemptionReason
    Feld befreiungscode;   // BT-121 TaxExemptionReasonCode
    bool operator==(const Steuergruppe&) const = default;
};

// One cac:TaxTotal: its amount (BT-110 in the document's currency, BT-111 in the VAT
// accounting currency) and the groups it breaks down into.
struct Steuersumme {
    Zahlfeld betrag;                    // BT-110 / BT-111 TaxAmount with its currencyID
    std::vector<Steuergruppe> gruppen;  // BG-23
    bool operator==(const Steuersumme&) const = default;
};

// A payment by a third party (XRechnung extension: cac:PrepaidPayment).
struct Fremdzahlung {
    Feld kennung;     // ID
    Zahlfeld betrag;  // PaidAmount
    Feld art;         // InstructionID
    bool operator==(const Fremdzahlung&) const = default;
};

// BG-22: the document totals.
struct Summen {
    Zahlfeld positionen;     // BT-106 LineExtensionAmount
    Zahlfeld nachlaesse;     // BT-107 AllowanceTotalAmount
    Zahlfeld zuschlaege;     // BT-108 ChargeTotalAmount
    Zahlfeld netto;          // BT-109 TaxExclusiveAmount
    Zahlfeld brutto;         // BT-112 TaxInclusiveAmount
    Zahlfeld vorausbezahlt;  // BT-113 PrepaidAmount
    Zahlfeld rundung;        // BT-114 PayableRoundingAmount
    Zahlfeld zahlbetrag;     // BT-115 PayableAmount
    bool operator==(const Summen&) const = default;
};

// BG-32: an item attribute.
struct Merkmal {
    std::string name;  // BT-160
    std::string wert;  // BT-161
    bool operator==(const Merkmal&) const = default;
};

// BG-25: one invoice line (cac:InvoiceLine, cac:CreditNoteLine, or an XRechnung
// cac:SubInvoiceLine / cac:SubCreditNoteLine below one).
struct Position {
    std::string kennung;               // BT-126 ID
    std::vector<std::string> notizen;  // BT-127 Note
    Kennungsfeld objekt;               // BT-128 DocumentReference/ID (type code 130)
    // BT-129 InvoicedQuantity / CreditedQuantity, unitCode BT-130
    Zahlfeld menge;
    Zahlfeld betrag;                   // BT-131 LineExtensionAmount
    Feld bestellposition;              // BT-132 OrderLineReference/LineID
    Feld buchungskonto;                // BT-133 AccountingCost
    std::optional<Zeitraum> zeitraum;  // BG-26 InvoicePeriod
    std::vector<Zuschlag> zuschlaege;  // BG-27, BG-28 AllowanceCharge
    Zahlfeld preis;                    // BT-146 Price/PriceAmount
    Zahlfeld preisnachlass;            // BT-147 Price/AllowanceCharge/Amount
    Zahlfeld bruttopreis;              // BT-148 Price/AllowanceCharge/BaseAmount
    Zahlfeld basismenge;               // BT-149 Price/BaseQuantity, unitCode BT-150
    Feld kategorie;                    // BT-151 Item/ClassifiedTaxCategory/ID
    Zahlfeld satz;                     // BT-152 Item/ClassifiedTaxCategory/Percent
    Feld name;                         // BT-153 Item/Name
    Feld beschreibung;                 // BT-154 Item/Description
    Feld verkaeuferkennung;            // BT-155 Item/SellersItemIdentification/ID
    Feld kaeuferkennung;               // BT-156 Item/BuyersItemIdentification/ID
    Kennungsfeld standardkennung;      // BT-157 Item/StandardItemIdentification/ID
    // BT-158 Item/CommodityClassification/ItemClassificationCode
    std::vector<Kennung> klassifikationen;
    Feld herkunft;                          // BT-159 Item/OriginCountry/IdentificationCode
    std::vector<Merkmal> merkmale;          // BG-32 Item/AdditionalItemProperty
    std::vector<Position> unterpositionen;  // XRechnung extension: cac:SubInvoiceLine
    bool operator==(const Position&) const = default;
};

struct Beleg {
    // The document (BG-0, BG-2, BG-3, BG-14).
    bool gutschrift = false;     // the root is a UBL CreditNote
    Feld nummer;                 // BT-1 ID
    Feld datum;                  // BT-2 IssueDate
    Feld faellig;                // BT-9 DueDate (CreditNote: the first PaymentMeans/PaymentDueDate)
    Feld art;                    // BT-3 InvoiceTypeCode / CreditNoteTypeCode
    Feld waehrung;               // BT-5 DocumentCurrencyCode
    Feld steuerwaehrung;         // BT-6 TaxCurrencyCode
    Feld steuerdatum;            // BT-7 TaxPointDate
    Feld steuerdatumcode;        // BT-8 InvoicePeriod/DescriptionCode
    Feld buchungskonto;          // BT-19 AccountingCost
    Feld kaeuferreferenz;        // BT-10 BuyerReference (the Leitweg-ID)
    Feld projekt;                // BT-11 ProjectReference/ID (CreditNote: see Anhang::typcode)
    Feld vertrag;                // BT-12 ContractDocumentReference/ID
    Feld bestellung;             // BT-13 OrderReference/ID
    Feld auftrag;                // BT-14 OrderReference/SalesOrderID
    Feld wareneingang;           // BT-15 ReceiptDocumentReference/ID
    Feld versandanzeige;         // BT-16 DespatchDocumentReference/ID
    Feld ausschreibung;          // BT-17 OriginatorDocumentReference/ID
    Feld spezifikation;          // BT-24 CustomizationID
    Feld prozess;                // BT-23 ProfileID
    std::vector<Notiz> notizen;  // BG-1 Note
    std::vector<Vorrechnung> vorrechnungen;  // BG-3 BillingReference
    std::optional<Zeitraum> zeitraum;        // BG-14 InvoicePeriod

    // The parties.
    Partei verkaeufer;                         // BG-4 AccountingSupplierParty/Party
    Partei kaeufer;                            // BG-7 AccountingCustomerParty/Party
    std::optional<Partei> zahlungsempfaenger;  // BG-10 PayeeParty
    std::optional<Partei> steuervertreter;     // BG-11 TaxRepresentativeParty

    std::optional<Lieferung> lieferung;  // BG-13 Delivery

    // Payment.
    std::vector<Zahlungsweg> zahlungswege;         // BG-16 PaymentMeans, in document order
    std::vector<std::string> zahlungsbedingungen;  // BT-20 PaymentTerms/Note, each as written

    std::vector<Zuschlag> zuschlaege;          // BG-20, BG-21 document AllowanceCharge
    std::vector<Steuersumme> steuersummen;     // TaxTotal, in document order
    std::vector<Fremdzahlung> fremdzahlungen;  // PrepaidPayment (XRechnung extension)
    Summen summen;                             // BG-22 LegalMonetaryTotal

    std::vector<Position> positionen;  // BG-25
    std::vector<Anhang> anhaenge;      // BG-24 AdditionalDocumentReference

    // What reading found wrong without stopping: an amount that is no decimal number, an
    // attachment whose base64 does not decode. Rule ids as in Befund.
    Befunde hinweise;
    bool operator==(const Beleg&) const = default;
};

// A term's text without the XML white space around it, as a code or identifier is compared;
// empty when absent.
inline std::string_view code(const Feld& f) {
    if (!f) {
        return {};
    }
    std::string_view t = *f;
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && leer(t.front())) {
        t.remove_prefix(1);
    }
    while (!t.empty() && leer(t.back())) {
        t.remove_suffix(1);
    }
    return t;
}

}  // namespace tolvek
