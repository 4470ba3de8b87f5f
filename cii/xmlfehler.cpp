/*
 * Turns a pugixml parse result into a German phrase that names the failure and where it happened.
 * grund maps each parse status to a short reason, and xmlfehler wraps that reason with the byte
 * offset pugixml reports.
 */
#include "cii/xmlfehler.h"

namespace tolvek::cii {

namespace {

// The switch has no default, so a status value outside the listed cases falls through to the
// closing "ein unbekannter Fehler". status_ok still gets a phrase of its own rather than an empty
// one.
const char* grund(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_ok:
            return "kein Fehler";
        case pugi::status_file_not_found:
        case pugi::status_io_error:
            return "sie l\xC3\xA4sst sich nicht lesen";
        case pugi::status_out_of_memory:
            return "nicht gen\xC3\xBCgend Arbeitsspeicher";
        case pugi::status_internal_error:
            return "ein interner Fehler des Lesers";
        case pugi::status_unrecognized_tag:
            return "ein unverst\xC3\xA4ndliches Zeichen nach \"<\"";
        case pugi::status_bad_pi:
            return "eine fehlerhafte Verarbeitungsanweisung";
        case pugi::status_bad_comment:
            return "ein fehlerhafter Kommentar";
        case pugi::status_bad_cdata:
            return "ein fehlerhafter CDATA-Abschnitt";
        case pugi::status_bad_doctype:
            return "eine fehlerhafte DOCTYPE-Angabe";
        case pugi::status_bad_pcdata:
            return "ein fehlerhafter Text";
        case pugi::status_bad_start_element:
            // The literal is split after the escape because a hex escape takes every hex digit
            // that follows it, and "f" would otherwise become part of \xB6. The same holds for "e"
            // after \x9F below.
            return "ein fehlerhaftes \xC3\xB6"
                   "ffnendes Tag";
        case pugi::status_bad_attribute:
            return "ein fehlerhaftes Attribut";
        case pugi::status_bad_end_element:
            return "ein fehlerhaftes schlie\xC3\x9F"
                   "endes Tag";
        case pugi::status_end_element_mismatch:
            return "ein schlie\xC3\x9F"
                   "endes Tag passt nicht zum \xC3\xB6"
                   "ffnenden";
        case pugi::status_append_invalid_root:
            return "ein ung\xC3\xBCltiges Wurzelelement";
        case pugi::status_no_document_element:
            return "kein Wurzelelement";
    }
    return "ein unbekannter Fehler";
}

}  // namespace

// For example, status_bad_comment with offset 24 yields "kein gültiges XML (ein fehlerhafter
// Kommentar, Byte 24)".
std::string xmlfehler(const pugi::xml_parse_result& ergebnis) {
    return "kein g\xC3\xBCltiges XML (" + std::string(grund(ergebnis.status)) + ", Byte " +
           std::to_string(ergebnis.offset) + ")";
}

}  // namespace tolvek::cii
