// Small tables, only the codes German invoices use in practice; the clerk sees the code in
// brackets either way, so a missing entry costs a name, never the value.
#include "codelisten/codelisten.h"

#include <algorithm>
#include <iterator>

namespace tolvek {

namespace {

// One row of a code list; the name is the German text placed before the bracketed code.
struct Eintrag {
    std::string_view code;
    std::string_view name;
};

// The kinds' names, each also the name of one means.
constexpr std::string_view kUeberweisung =
    "\xC3\x9C"
    "berweisung";
// Shared constants, so that zahlartname returns the very text that the table rows for codes 30, 48
// and 31 carry.
constexpr std::string_view kKartenzahlung = "Kartenzahlung";
constexpr std::string_view kLastschrift = "Lastschrift";

// A payment means' row also records its kind, which zahlart reads without a second table.
struct Zahlungsmittel {
    std::string_view code;
    std::string_view name;
    Zahlart art;
};

// Searched linearly by eintrag, so row order does not matter. Code 31 is named Lastschrift yet has
// the kind andere; only 59 gives Zahlart::lastschrift.
constexpr Zahlungsmittel kZahlungsarten[] = {
    {"1", "Nicht definiert", Zahlart::andere},
    {"10", "Barzahlung", Zahlart::andere},
    {"20", "Scheck", Zahlart::andere},
    {"30", kUeberweisung, Zahlart::ueberweisung},
    {"31", kLastschrift, Zahlart::andere},
    {"42", "Zahlung auf ein Bankkonto", Zahlart::andere},
    {"48", kKartenzahlung, Zahlart::karte},
    {"49", "Lastschriftverfahren", Zahlart::andere},
    {"54", "Kreditkarte", Zahlart::karte},
    {"55", "Debitkarte", Zahlart::karte},
    {"57", "Dauerauftrag", Zahlart::andere},
    {"58",
     "SEPA-\xC3\x9C"
     "berweisung",
     Zahlart::ueberweisung},
    {"59", "SEPA-Lastschrift", Zahlart::lastschrift},
    {"68", "Online-Zahlungsdienst", Zahlart::andere},
    {"97", "Verrechnung", Zahlart::andere},
    {"ZZZ", "Vereinbarte Zahlungsart", Zahlart::andere},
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

// The rows are not kept sorted (916 stands before 876), which does no harm to the linear search.
// Different codes may share a name, as 262 and 381 do.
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

// Several unit codes (C62, H87, EA, XPP) share the name Stück, so the bracketed code is what tells
// them apart.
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

// A list separate from kNachlassgruende, and zuschlagsgrund picks between the two. The same code
// can mean something else in another list, as ABL does in kNotizthemen.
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

// A linear find_if over the array. The first row whose code equals the argument is returned, and
// nullptr when no row matches.
template <class E, std::size_t N>
const E* eintrag(const E (&liste)[N], std::string_view code) {
    const E* treffer = std::find_if(std::begin(liste), std::end(liste),
                                    [code](const E& e) { return e.code == code; });
    return treffer == std::end(liste) ? nullptr : treffer;
}

// For example, "58" in kZahlungsarten gives "SEPA-Überweisung (58)", while a code missing from the
// list, such as "99", gives "99" alone.
template <class E, std::size_t N>
Text benannt(const E (&liste)[N], std::string_view code) {
    const E* e = eintrag(liste, code);
    return e == nullptr ? Text(code) : Text(e->name) + " (" + Text(code) + ")";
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

// benannt returns the bare code only when no row matched, because a match always adds brackets. So
// the comparison detects an unknown subject: "XYZ" becomes "Bemerkung (XYZ)".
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

// The flag chooses the list. "95" gives "Rabatt (95)" as an allowance, but only "95" as a charge,
// since the charge list lacks it.
Text zuschlagsgrund(std::string_view code, bool zuschlag) {
    return zuschlag ? benannt(kZuschlagsgruende, code) : benannt(kNachlassgruende, code);
}

// An unknown code counts as andere, the same as a listed means with no special details.
Zahlart zahlart(std::string_view code) {
    const Zahlungsmittel* e = eintrag(kZahlungsarten, code);
    return e == nullptr ? Zahlart::andere : e->art;
}

// andere has no name of its own and yields an empty view. The other kinds return views of the
// static constants, which stay valid after the call.
std::string_view zahlartname(Zahlart art) {
    switch (art) {
        case Zahlart::ueberweisung:
            return kUeberweisung;
        case Zahlart::karte:
            return kKartenzahlung;
        case Zahlart::lastschrift:
            return kLastschrift;
        case Zahlart::andere:
            break;
    }
    return {};
}

// Unlike zahlungsart, this gives the name without the bracketed code. An unknown code gives an
// empty view instead of the code.
std::string_view zahlungsartname(std::string_view code) {
    const Zahlungsmittel* e = eintrag(kZahlungsarten, code);
    return e == nullptr ? std::string_view() : e->name;
}

}  // namespace tolvek
