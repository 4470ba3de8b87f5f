#include "cii/ciizuubl.h"

#include <pugixml.hpp>

#include "cii/uebertrag.h"
#include "text/fehler.h"

namespace tolvek::cii {

namespace {

constexpr const char* kUblRechnung = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr const char* kUblGutschrift = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

}  // namespace

std::string ubldatum(const std::string& text, const std::string& format) {
    if (format == "102" && text.size() == 8) {
        return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    }
    return text;
}

void Uebertrag::betrag(const char* name, const Knoten& quelle) const {
    const std::string eigene = quelle.attribut("currencyID");
    aus.element(name, quelle.text(), {{"currencyID", eigene.empty() ? waehrung : eigene}});
}

void Uebertrag::menge(const char* name, const Knoten& quelle) const {
    aus.element(name, quelle.text(), {{"unitCode", quelle.attribut("unitCode")}});
}

void Uebertrag::datum(const char* name, const Knoten& quelle) const {
    aus.element(name, ubldatum(quelle.text(), quelle.attribut("format")));
}

void Uebertrag::kennung(const char* name, const Knoten& quelle, const char* schemaattribut) const {
    aus.element(name, quelle.text(), {{schemaattribut, quelle.attribut("schemeID")}});
}

void Uebertrag::texte(const Knoten& quelle, std::initializer_list<Zuordnung> zuordnungen) const {
    for (const Zuordnung& z : zuordnungen) {
        aus.element(z.name, quelle.text(z.pfad));
    }
}

namespace {

std::string wandle(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis);

}  // namespace

// The default options expand only the five predefined entities and character references; a
// DOCTYPE is skipped unread, so nothing outside the bytes is ever fetched.
std::string ciizuubl(std::string_view bytes) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis);
}

std::string ciizuubl(std::string&& bytes) {
    // The parser works in the bytes themselves: a large file is not held twice.
    std::string eigene = std::move(bytes);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis = doc.load_buffer_inplace(
        eigene.data(), eigene.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis);
}

namespace {

std::string wandle(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis) {
    if (!ergebnis) {
        throw Exception("Die CII-Rechnung ist kein g\xC3\xBCltiges XML (" +
                        std::string(ergebnis.description()) + ", Byte " +
                        std::to_string(ergebnis.offset) + ").");
    }
    Bereich bereich;
    const pugi::xml_node wurzel = findeerstes(doc, "rsm:CrossIndustryInvoice", bereich);
    if (!wurzel) {
        throw Exception(
            "Die Datei enth\xC3\xA4lt keine UN/CEFACT CII-Rechnung "
            "(rsm:CrossIndustryInvoice).");
    }
    const Knoten cii(wurzel, &bereich);
    const Knoten handel = cii.kind("rsm:SupplyChainTradeTransaction");
    const Knoten dokument = cii.kind("rsm:ExchangedDocument");
    const bool gutschrift = dokument.text("ram:TypeCode") == "381";

    Ublschreiber aus(gutschrift ? "CreditNote" : "Invoice",
                     gutschrift ? kUblGutschrift : kUblRechnung);
    const Knoten abrechnung = handel.kind("ram:ApplicableHeaderTradeSettlement");
    const Uebertrag u{aus,
                      gutschrift,
                      dokument,
                      cii.kind("rsm:ExchangedDocumentContext"),
                      handel.kind("ram:ApplicableHeaderTradeAgreement"),
                      handel.kind("ram:ApplicableHeaderTradeDelivery"),
                      abrechnung,
                      handel,
                      abrechnung.text("ram:InvoiceCurrencyCode")};
    kopfdaten(u);
    parteien(u);
    lieferdaten(u);
    zahlung(u);
    nachlaesse(u);
    steuern(u);
    gesamtbetraege(u);
    positionen(u);
    return aus.fertig();
}

}  // namespace

}  // namespace tolvek::cii
