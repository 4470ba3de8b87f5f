// Small tables, only the codes German invoices use in practice; the clerk sees the code in
// brackets either way, so a missing entry costs a name, never the value.
#include "codelisten/codelisten.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvek {

namespace {

using Eintrag = std::pair<std::string_view, std::string_view>;

constexpr Eintrag kZahlungsarten[] = {
    {"1", "Nicht definiert"},
    {"10", "Barzahlung"},
    {"20", "Scheck"},
    {"30",
     "\xC3\x9C"
     "berweisung"},
    {"31", "Lastschrift"},
    {"42", "Zahlung auf ein Bankkonto"},
    {"48", "Kartenzahlung"},
    {"49", "Lastschriftverfahren"},
    {"54", "Kreditkarte"},
    {"55", "Debitkarte"},
    {"57", "Dauerauftrag"},
    {"58",
     "SEPA-\xC3\x9C"
     "berweisung"},
    {"59", "SEPA-Lastschrift"},
    {"68", "Online-Zahlungsdienst"},
    {"97", "Verrechnung"},
    {"ZZZ", "Vereinbarte Zahlungsart"},
};

constexpr Eintrag kSteuerkategorien[] = {
    {"AE", "Umkehrung der Steuerschuldnerschaft"},
    {"E", "Steuerbefreit"},
    {"G", "Steuerfreie Ausfuhr"},
    {"K", "Innergemeinschaftliche Lieferung"},
    {"L", "Kanarische Inseln (IGIC)"},
    {"M", "Ceuta und Melilla (IPSI)"},
    {"O", "Nicht steuerbar"},
    {"S", "Normalsatz"},
    {"Z", "Nullsatz"},
};

constexpr Eintrag kBelegarten[] = {
    {"50", "Ausschreibung oder Los"},
    {"71", "Anforderung einer Zahlung"},
    {"80", "Lastschriftanzeige"},
    {"81", "Gutschrift f\xC3\xBCr Waren und Dienstleistungen"},
    {"82", "Rechnung nach Messwerten"},
    {"83", "Gutschrift f\xC3\xBCr Preisnachl\xC3\xA4sse"},
    {"84", "Belastungsanzeige"},
    {"130", "Objektkennung"},
    {"261", "Selbstgutschrift"},
    {"262", "Gutschrift"},
    {"326", "Teilrechnung"},
    {"380", "Handelsrechnung"},
    {"381", "Gutschrift"},
    {"383", "Belastungsanzeige"},
    {"384", "Rechnungskorrektur"},
    {"386", "Vorauszahlungsrechnung"},
    {"389", "Gutschrift im Gutschriftsverfahren"},
    {"393", "Factoring-Rechnung"},
    {"395", "Konsignationsrechnung"},
    {"396", "Factoring-Gutschrift"},
    {"457", "Storno einer Belastung"},
    {"527", "Selbstbelastung"},
    {"575", "Versicherungsrechnung"},
    {"751", "Rechnungsinformation f\xC3\xBCr Buchhaltungszwecke"},
    {"875", "Teilschlussrechnung (Bau)"},
    {"916",
     "Rechnungsbegr\xC3\xBC"
     "ndende Unterlage"},
    {"876", "Teilrechnung (Bau)"},
    {"877", "Schlussrechnung (Bau)"},
};

constexpr Eintrag kNotizthemen[] = {
    {"AAB", "Zahlungsbedingungen"},
    {"AAI", "Allgemeine Angaben"},
    {"AAK", "Preisbedingungen"},
    {"ABL", "Rechtliche Angaben"},
    {"ACY", "Anmerkungen zur Preisbildung"},
    {"ADU", "Hinweis"},
    {"AFM", "Angaben zum Fremdzahler"},
    {"AGM", "Anmerkungen zur Lieferung"},
    {"PMT", "Zahlungsangaben"},
    {"PRD", "Produktangaben"},
    {"REG", "Registerangaben"},
    {"SUR", "Anmerkungen des Verk\xC3\xA4ufers"},
    {"TXD", "Steuerliche Angaben"},
};

constexpr Eintrag kEinheiten[] = {
    {"C62",
     "St\xC3\xBC"
     "ck"},
    {"H87",
     "St\xC3\xBC"
     "ck"},
    {"EA",
     "St\xC3\xBC"
     "ck"},
    {"XPP",
     "St\xC3\xBC"
     "ck"},
    {"XBX", "Karton"},
    {"XPK", "Packung"},
    {"PR", "Paar"},
    {"SET", "Satz"},
    {"LS", "Pauschale"},
    {"HUR", "Stunde"},
    {"MIN", "Minute"},
    {"SEC", "Sekunde"},
    {"DAY", "Tag"},
    {"WEE", "Woche"},
    {"MON", "Monat"},
    {"ANN", "Jahr"},
    {"KGM", "Kilogramm"},
    {"GRM", "Gramm"},
    {"TNE", "Tonne"},
    {"MTR", "Meter"},
    {"KTM", "Kilometer"},
    {"CMT", "Zentimeter"},
    {"MMT", "Millimeter"},
    {"MTK", "Quadratmeter"},
    {"MTQ", "Kubikmeter"},
    {"LTR", "Liter"},
    {"KWH", "Kilowattstunde"},
    {"P1", "Prozent"},
};

constexpr Eintrag kSteuerdatumsarten[] = {
    {"3", "Rechnungsdatum"},
    {"35", "Lieferdatum"},
    {"432", "Zahlungsdatum"},
};

constexpr Eintrag kNachlassgruende[] = {
    {"41", "Bonus f\xC3\xBCr vorzeitige Arbeit"},
    {"42", "Sonstiger Bonus"},
    {"60", "Hersteller-Verbraucherrabatt"},
    {"62", "Wegen Milit\xC3\xA4rstatus"},
    {"63", "Wegen Arbeitsunfall"},
    {"64", "Sondervereinbarung"},
    {"65", "Nachlass wegen Produktionsfehler"},
    {"66",
     "Neuer\xC3\xB6"
     "ffnungsnachlass"},
    {"67", "Probenachlass"},
    {"68", "Nachlass f\xC3\xBCr Zusatzleistungen"},
    {"70", "Ank\xC3\xBCndigungsnachlass"},
    {"71", "Vorfinanzierung"},
    {"88", "Materialzuschlag oder -nachlass"},
    {"95", "Rabatt"},
    {"100", "Sondernachlass"},
    {"102", "Festbetragsnachlass"},
    {"103", "Volumennachlass"},
    {"104", "Standard"},
    {"105", "Jahresumsatzbonus"},
};

constexpr Eintrag kZuschlagsgruende[] = {
    {"AA", "Werbung"},
    {"AAA", "Telekommunikation"},
    {"ABK", "Verschiedenes"},
    {"ABL", "Verpackungszuschlag"},
    {"ADR", "Sonstige Leistungen"},
    {"ADT", "Abholung"},
    {"FC", "Frachtkosten"},
    {"FI", "Finanzierung"},
    {"LA", "Kennzeichnung"},
    {"PC", "Verpackung"},
    {"SAA", "Versand und Handling"},
    {"ZZZ", "Vereinbart"},
};

template <std::size_t N>
Text benannt(const Eintrag (&liste)[N], std::string_view code) {
    const auto* treffer = std::find_if(std::begin(liste), std::end(liste),
                                       [code](const Eintrag& e) { return e.first == code; });
    if (treffer == std::end(liste)) {
        return Text(code);
    }
    return Text(treffer->second) + " (" + Text(code) + ")";
}

}  // namespace

Text zahlungsart(std::string_view code) {
    return benannt(kZahlungsarten, code);
}

Text steuerkategorie(std::string_view code) {
    return benannt(kSteuerkategorien, code);
}

Text belegartname(std::string_view code) {
    return benannt(kBelegarten, code);
}

Text notizthema(std::string_view code) {
    // A subject no list names still shows as the code of a note.
    const Text name = benannt(kNotizthemen, code);
    return name == code ? "Bemerkung (" + Text(code) + ")" : name;
}

Text mengeneinheit(std::string_view code) {
    return benannt(kEinheiten, code);
}

Text steuerdatumsart(std::string_view code) {
    return benannt(kSteuerdatumsarten, code);
}

Text zuschlagsgrund(std::string_view code, bool zuschlag) {
    return zuschlag ? benannt(kZuschlagsgruende, code) : benannt(kNachlassgruende, code);
}

}  // namespace tolvek
