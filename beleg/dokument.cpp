// The document's own terms: number, dates, type, currencies, notes, the invoicing period and
// the references to other documents.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "beleg/lesen.h"

namespace tolvek::lesen {

namespace {

bool istgross(char c) {
    return c >= 'A' && c <= 'Z';
}

// "#ADU#text": the subject code in front, as UBL has no element of its own for it.
Notiz notiz(std::string text) {
    // A subject code counts only as two to four capital letters between a leading '#' and a second
    // one: "#ABC#Frei" has its second '#' at 4, giving code "ABC" and text "Frei". "#AB#" yields
    // the code "AB" and an empty text.
    if (text.size() >= 4 && text[0] == '#') {
        const std::size_t ende = text.find('#', 1);
        if (ende != std::string::npos && ende >= 3 && ende <= 5) {
            bool code = true;
            for (std::size_t i = 1; i < ende; ++i) {
                code = code && istgross(text[i]);
            }
            if (code) {
                return Notiz{text.substr(1, ende - 1), text.substr(ende + 1)};
            }
        }
    }
    // Anything else keeps the whole text and no code, such as lowercase letters, a single letter,
    // five letters or no closing '#'.
    return Notiz{std::nullopt, std::move(text)};
}

// The ID of a reference such as cac:OrderReference, first one only.
void verweis(Feld& f, pugi::xml_node referenz) {
    // A later reference of the same kind is passed over once the field holds a value, even an
    // empty one.
    if (!f) {
        f = kindtext(referenz, "cbc:ID");
    }
}

Vorrechnung vorrechnung(pugi::xml_node r) {
    Feld nummer;
    Vorrechnung v;
    for (const pugi::xml_node k : r.children()) {
        if (ist(k, "cbc:ID")) {
            erstes(nummer, k);
        } else if (ist(k, "cbc:IssueDate")) {
            erstes(v.datum, k);
        }
    }
    // A reference without an ID still gives an entry, with an empty number, so the count of
    // preceding invoices matches the document.
    v.nummer = nummer.value_or("");
    return v;
}

}  // namespace

// Only the first StartDate, EndDate and DescriptionCode of the period are taken. The code is read
// only when a target is passed, as for the document's period and not a line's.
Zeitraum zeitraum(pugi::xml_node periode, Feld* code) {
    Zeitraum z;
    for (const pugi::xml_node k : periode.children()) {
        if (ist(k, "cbc:StartDate")) {
            erstes(z.beginn, k);
        } else if (ist(k, "cbc:EndDate")) {
            erstes(z.ende, k);
        } else if (code && ist(k, "cbc:DescriptionCode")) {
            erstes(*code, k);
        }
    }
    return z;
}

// Answers true when the child is one of the document-level terms, so the walk in lieswurzel stops
// asking the later parts. False hands it on to them.
bool dokument(Lauf& l, pugi::xml_node k) {
    Beleg& b = l.beleg;
    const std::string_view name = k.name();
    if (name == "cbc:ID") {
        erstes(b.nummer, k);
    } else if (name == "cbc:IssueDate") {
        erstes(b.datum, k);
    } else if (name == "cbc:DueDate") {
        // A CreditNote has no DueDate; its date is read from the payment means.
        if (!b.gutschrift) {
            erstes(b.faellig, k);
        }
    } else if (name == (b.gutschrift ? "cbc:CreditNoteTypeCode" : "cbc:InvoiceTypeCode")) {
        erstes(b.art, k);
    } else if (name == "cbc:Note") {
        // Every note is kept, in document order, unlike the single-valued terms above.
        b.notizen.push_back(notiz(text(k)));
    } else if (name == "cbc:TaxPointDate") {
        erstes(b.steuerdatum, k);
    } else if (name == "cbc:DocumentCurrencyCode") {
        erstes(b.waehrung, k);
    } else if (name == "cbc:TaxCurrencyCode") {
        erstes(b.steuerwaehrung, k);
    } else if (name == "cbc:AccountingCost") {
        erstes(b.buchungskonto, k);
    } else if (name == "cbc:BuyerReference") {
        erstes(b.kaeuferreferenz, k);
    } else if (name == "cbc:CustomizationID") {
        erstes(b.spezifikation, k);
    } else if (name == "cbc:ProfileID") {
        erstes(b.prozess, k);
    } else if (name == "cac:InvoicePeriod") {
        // Only the first period is read, and its DescriptionCode fills steuerdatumcode.
        if (!b.zeitraum) {
            b.zeitraum = zeitraum(k, &b.steuerdatumcode);
        }
    } else if (name == "cac:OrderReference") {
        // A later OrderReference is read only when no earlier one gave either ID. After that, a
        // repeated ID inside it keeps its first value.
        if (!b.bestellung && !b.auftrag) {
            for (const pugi::xml_node r : k.children()) {
                if (ist(r, "cbc:ID")) {
                    erstes(b.bestellung, r);
                } else if (ist(r, "cbc:SalesOrderID")) {
                    erstes(b.auftrag, r);
                }
            }
        }
    } else if (name == "cac:BillingReference") {
        // A BillingReference without an InvoiceDocumentReference is still claimed by this part but
        // adds no entry.
        const pugi::xml_node r = k.child("cac:InvoiceDocumentReference");
        if (r) {
            b.vorrechnungen.push_back(vorrechnung(r));
        }
    } else if (name == "cac:DespatchDocumentReference") {
        verweis(b.versandanzeige, k);
    } else if (name == "cac:ReceiptDocumentReference") {
        verweis(b.wareneingang, k);
    } else if (name == "cac:OriginatorDocumentReference") {
        verweis(b.ausschreibung, k);
    } else if (name == "cac:ContractDocumentReference") {
        verweis(b.vertrag, k);
    } else if (name == "cac:ProjectReference") {
        verweis(b.projekt, k);
    } else {
        return false;
    }
    return true;
}

}  // namespace tolvek::lesen
