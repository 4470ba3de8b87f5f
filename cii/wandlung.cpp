#include "cii/wandlung.h"

#include "text/fehler.h"

namespace tolvek::cii {

namespace {

constexpr const char* kUblRechnung = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr const char* kUblGutschrift = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

}  // namespace

const char* xmlfehler(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_ok:
            return "kein Fehler";
        case pugi::status_out_of_memory:
            return "zu wenig Arbeitsspeicher";
        case pugi::status_unrecognized_tag:
            return "ein Zeichen nach \xE2\x80\x9E<\xE2\x80\x9C, mit dem kein Tag beginnt";
        case pugi::status_bad_pi:
            return "eine fehlerhafte Verarbeitungsanweisung oder XML-Deklaration";
        case pugi::status_bad_comment:
            return "ein fehlerhafter Kommentar";
        case pugi::status_bad_cdata:
            return "ein fehlerhafter CDATA-Abschnitt";
        case pugi::status_bad_doctype:
            return "eine fehlerhafte Dokumenttyp-Deklaration";
        case pugi::status_bad_pcdata:
            return "ein fehlerhafter Text";
        case pugi::status_bad_start_element:
            return "ein fehlerhaftes Start-Tag";
        case pugi::status_bad_attribute:
            return "ein fehlerhaftes Attribut";
        case pugi::status_bad_end_element:
            return "ein fehlerhaftes End-Tag";
        case pugi::status_end_element_mismatch:
            return "ein End-Tag, das nicht zum offenen Element passt, oder ein Element, das "
                   "nicht geschlossen wird";
        case pugi::status_no_document_element:
            return "kein Wurzelelement";
        default:
            return "ein Fehler beim Lesen";
    }
}

std::string wandle(const pugi::xml_document& doc, const pugi::xml_parse_result& ergebnis,
                   const Dokumentart& art) {
    if (!ergebnis) {
        throw Exception("Die CII-Rechnung ist kein g\xC3\xBCltiges XML (" +
                        std::string(xmlfehler(ergebnis.status)) + ", Byte " +
                        std::to_string(ergebnis.offset) + ").");
    }
    Bereich bereich;
    bereich.namensraeume = &art.namensraeume;
    const pugi::xml_node wurzel = findeerstes(doc, art.wurzel, bereich);
    if (!wurzel) {
        throw Exception(art.keinewurzel);
    }
    const Knoten cii(wurzel, &bereich);
    const Knoten handel = cii.kind(art.handel);
    const Knoten dokument = cii.kind(art.dokument);
    const bool gutschrift = dokument.text("ram:TypeCode") == "381";

    Ublschreiber aus(gutschrift ? "CreditNote" : "Invoice",
                     gutschrift ? kUblGutschrift : kUblRechnung);
    const Knoten abrechnung = handel.kind(art.abrechnung);
    const Uebertrag u{aus,
                      art.pfade,
                      gutschrift,
                      dokument,
                      cii.kind(art.kontext),
                      handel.kind(art.vereinbarung),
                      handel.kind(art.lieferung),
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

// The default options expand only the five predefined entities and character references; a
// DOCTYPE is skipped unread, so nothing outside the bytes is ever fetched.
std::string wandle(std::string_view bytes, const Dokumentart& art) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis, art);
}

std::string wandle(std::string&& bytes, const Dokumentart& art) {
    // The parser works in the bytes themselves: a large file is not held twice.
    std::string eigene = std::move(bytes);
    pugi::xml_document doc;
    const pugi::xml_parse_result ergebnis = doc.load_buffer_inplace(
        eigene.data(), eigene.size(), pugi::parse_default, pugi::encoding_auto);
    return wandle(doc, ergebnis, art);
}

}  // namespace tolvek::cii
