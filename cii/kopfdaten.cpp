// The document's own data: number, dates, type, notes, currencies, buyer reference, the
// invoicing period and the references to other documents.
#include <string>
#include <string_view>

#include "cii/uebertrag.h"

namespace tolvek::cii {

namespace {

// The element at pfad in the first child kind of eltern that has one.
Knoten erstesmit(const Knoten& eltern, std::string_view kind, std::string_view pfad) {
    // The children are tried in document order, and the first one whose path resolves wins. A
    // later child is used only when the earlier ones lack the element. When nothing matches, an
    // empty Knoten is returned, which tests false.
    for (const Knoten& k : eltern.kinder(kind)) {
        const Knoten d = k.pfad(pfad);
        if (d) {
            return d;
        }
    }
    return {};
}

// The first payment due date the terms state.
Knoten faelligkeit(const Uebertrag& u) {
    return erstesmit(u.abrechnung, "ram:SpecifiedTradePaymentTerms",
                     "ram:DueDateDateTime/udt:DateTimeString");
}

// The tax point date of the first VAT breakdown that states one.
Knoten steuerdatum(const Uebertrag& u) {
    return erstesmit(u.abrechnung, "ram:ApplicableTradeTax", "ram:TaxPointDate/udt:DateString");
}

// Uses the first non-empty ram:DueDateTypeCode among the tax breakdowns. It maps 5 to 3, 29 to 35
// and 72 to 432, and passes any other code through unchanged. Breakdowns without a code are
// skipped. The result is empty when none states one, and zeitraum's element call then writes no
// DescriptionCode.
std::string steuerfaelligkeit(const Uebertrag& u) {
    for (const Knoten& s : u.abrechnung.kinder("ram:ApplicableTradeTax")) {
        const std::string code = s.text("ram:DueDateTypeCode");
        if (code == "5") {
            return "3";
        }
        if (code == "29") {
            return "35";
        }
        if (code == "72") {
            return "432";
        }
        if (!code.empty()) {
            return code;
        }
    }
    return {};
}

void notizen(const Uebertrag& u) {
    for (const Knoten& n : u.dokument.kinder("ram:IncludedNote")) {
        const std::string thema = n.text("ram:SubjectCode");
        const std::string inhalt = n.text("ram:Content");
        // A note with subject code "AAI" and content "Text" becomes "#AAI#Text". Without a subject
        // code, the content is written alone.
        u.aus.element("cbc:Note", thema.empty() ? inhalt : "#" + thema + "#" + inhalt);
    }
}

void zeitraum(const Uebertrag& u, const Knoten& periode, const std::string& code) {
    // Opened unconditionally, but the writer emits InvoicePeriod only once a child has text. With
    // no period dates and no tax due code, no InvoicePeriod appears.
    u.aus.oeffne("cac:InvoicePeriod");
    u.datum("cbc:StartDate", periode.pfad("ram:StartDateTime/udt:DateTimeString"));
    u.datum("cbc:EndDate", periode.pfad("ram:EndDateTime/udt:DateTimeString"));
    u.aus.element("cbc:DescriptionCode", code);
    u.aus.schliesse();
}

void bestellung(const Uebertrag& u) {
    // belegkennung differs by syntax. For example, this path is
    // "ram:BuyerOrderReferencedDocument/ram:IssuerAssignedID" with kCiiPfade and ".../ram:ID" with
    // kZugferd1Pfade.
    const std::string bestellung =
        u.vereinbarung.text(unter("ram:BuyerOrderReferencedDocument", u.pfade.belegkennung));
    const std::string auftrag =
        u.vereinbarung.text(unter("ram:SellerOrderReferencedDocument", u.pfade.belegkennung));
    if (bestellung.empty() && auftrag.empty()) {
        return;
    }
    u.aus.oeffne("cac:OrderReference");
    // UBL needs the order's ID; the binding writes NA where only the sales order is known.
    u.aus.element("cbc:ID", bestellung.empty() ? std::string("NA") : bestellung);
    u.aus.element("cbc:SalesOrderID", auftrag);
    u.aus.schliesse();
}

void vorrechnungen(const Uebertrag& u) {
    for (const Knoten& r : u.abrechnung.kinder("ram:InvoiceReferencedDocument")) {
        // Both aggregates stay unwritten when the reference has neither an identifier nor an issue
        // date, so an empty BillingReference never appears.
        u.aus.oeffne("cac:BillingReference");
        u.aus.oeffne("cac:InvoiceDocumentReference");
        u.aus.element("cbc:ID", r.text(u.pfade.belegkennung));
        u.datum("cbc:IssueDate", r.pfad("ram:FormattedIssueDateTime/qdt:DateTimeString"));
        u.aus.schliesse();
        u.aus.schliesse();
    }
}

void einfacheverweise(const Uebertrag& u, const char* element, const Knoten& quelle,
                      const char* name) {
    for (const Knoten& d : quelle.kinder(name)) {
        u.aus.oeffne(element);
        u.aus.element("cbc:ID", d.text(u.pfade.belegkennung));
        u.aus.schliesse();
    }
}

// Supporting documents (916), the invoiced object (130) and the tender (50).
void weiterebelege(const Uebertrag& u, const std::string& typ) {
    for (const Knoten& d : u.vereinbarung.kinder("ram:AdditionalReferencedDocument")) {
        // Each call takes only the documents of one type code. The caller's order of calls
        // therefore fixes the order of these references in the output, and documents with any
        // other type code are not written here.
        if (d.text("ram:TypeCode") != typ) {
            continue;
        }
        const char* element =
            typ == "50" ? "cac:OriginatorDocumentReference" : "cac:AdditionalDocumentReference";
        u.aus.oeffne(element);
        u.aus.element("cbc:ID", d.text(u.pfade.belegkennung),
                      {{"schemeID", d.text("ram:ReferenceTypeCode")}});
        if (typ == "130") {
            u.aus.element("cbc:DocumentTypeCode", "130");
        }
        u.aus.element("cbc:DocumentDescription", d.text("ram:Name"));
        // The Attachment is written only if the embedded object or the URI has text; otherwise it
        // stays an unwritten aggregate.
        u.aus.oeffne("cac:Attachment");
        const Knoten anhang = d.kind("ram:AttachmentBinaryObject");
        u.aus.element(
            "cbc:EmbeddedDocumentBinaryObject", anhang.text(),
            {{"mimeCode", anhang.attribut("mimeCode")}, {"filename", anhang.attribut("filename")}});
        u.aus.einzeln("cac:ExternalReference", "cbc:URI", d.text("ram:URIID"));
        u.aus.schliesse();
        u.aus.schliesse();
    }
}

void projekt(const Uebertrag& u) {
    const std::string id = u.vereinbarung.text("ram:SpecifiedProcuringProject/ram:ID");
    // In a credit note the project becomes an AdditionalDocumentReference with type code 50, and
    // only when an ID is stated.
    if (u.gutschrift) {
        // A CreditNote has no ProjectReference; the binding names the project as a document.
        if (!id.empty()) {
            u.aus.oeffne("cac:AdditionalDocumentReference");
            u.aus.element("cbc:ID", id);
            u.aus.element("cbc:DocumentTypeCode", "50");
            u.aus.schliesse();
        }
        return;
    }
    // einzeln writes ProjectReference only when the ID is non-empty.
    u.aus.einzeln("cac:ProjectReference", "cbc:ID", id);
}

}  // namespace

void kopfdaten(const Uebertrag& u) {
    u.aus.element("cbc:CustomizationID",
                  u.kontext.text("ram:GuidelineSpecifiedDocumentContextParameter/ram:ID"));
    u.aus.element("cbc:ProfileID",
                  u.kontext.text("ram:BusinessProcessSpecifiedDocumentContextParameter/ram:ID"));
    u.aus.elementauchleer("cbc:ID", u.dokument.text("ram:ID"));
    u.datum("cbc:IssueDate", u.dokument.pfad("ram:IssueDateTime/udt:DateTimeString"));
    // The branches differ in element order. A CreditNote gets TaxPointDate before its type code
    // and notes, and no DueDate. An Invoice gets DueDate, then the type code, then notes, then
    // TaxPointDate.
    if (u.gutschrift) {
        u.datum("cbc:TaxPointDate", steuerdatum(u));
        u.aus.element("cbc:CreditNoteTypeCode", u.dokument.text("ram:TypeCode"));
        notizen(u);
    } else {
        u.datum("cbc:DueDate", faelligkeit(u));
        u.aus.element("cbc:InvoiceTypeCode", u.dokument.text("ram:TypeCode"));
        notizen(u);
        u.datum("cbc:TaxPointDate", steuerdatum(u));
    }
    // As stated, once: the letter shows it and decides itself whether it is a code.
    u.aus.element("cbc:DocumentCurrencyCode", u.abrechnung.text("ram:InvoiceCurrencyCode"));
    u.aus.element("cbc:TaxCurrencyCode", u.abrechnung.text("ram:TaxCurrencyCode"));
    u.aus.element("cbc:AccountingCost",
                  u.abrechnung.text("ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID"));
    u.aus.element("cbc:BuyerReference", u.vereinbarung.text("ram:BuyerReference"));
    // The billing period's dates and the tax due code share one cac:InvoicePeriod.
    zeitraum(u, u.abrechnung.kind("ram:BillingSpecifiedPeriod"), steuerfaelligkeit(u));
    bestellung(u);
    vorrechnungen(u);
    einfacheverweise(u, "cac:DespatchDocumentReference", u.lieferung,
                     "ram:DespatchAdviceReferencedDocument");
    einfacheverweise(u, "cac:ReceiptDocumentReference", u.lieferung,
                     "ram:ReceivingAdviceReferencedDocument");
    // The reference order differs by root. A CreditNote gets contract, 916, 130, project, then 50.
    // An Invoice gets 50, contract, 916, 130, then project.
    if (u.gutschrift) {
        einfacheverweise(u, "cac:ContractDocumentReference", u.vereinbarung,
                         "ram:ContractReferencedDocument");
        weiterebelege(u, "916");
        weiterebelege(u, "130");
        projekt(u);
        weiterebelege(u, "50");
    } else {
        weiterebelege(u, "50");
        einfacheverweise(u, "cac:ContractDocumentReference", u.vereinbarung,
                         "ram:ContractReferencedDocument");
        weiterebelege(u, "916");
        weiterebelege(u, "130");
        projekt(u);
    }
}

}  // namespace tolvek::cii
