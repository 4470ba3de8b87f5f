// One small invoice per group of business terms, each read field by field: what the document
// states, what it leaves out (nothing) and what it writes empty ("").

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "tests/beleg/ausgabe.h"
#include "tests/support/dateien.h"

namespace tolvek {
namespace {

using test::fixture;

// An amount, quantity or rate as "value unit" ("20.00 EUR", "19"), so a table row shows at once
// whether it was read, with which unit, and whether its text is a number.
std::string z(const Zahlfeld& f) {
    // Zahlfeld is tested and dereferenced like an optional, so a term the document leaves out
    // shows as "(fehlt)". This is distinct from a term that was read but is not a number.
    if (!f) {
        return "(fehlt)";
    }
    // A value whose text did not parse has no wert, so the raw text is quoted. Even an empty text
    // gives "'' keine Zahl", which tells an empty element apart from a missing one.
    if (!f->wert) {
        return "'" + f->text + "' keine Zahl";
    }
    // The number is printed through wert->text(), which keeps the written scale ("19" and "19.00"
    // stay different). The unit is added only when one was read, so a rate prints as "19" with no
    // trailing space.
    return f->wert->text() + (f->einheit.empty() ? "" : " " + f->einheit);
}

// An identifier as "value|scheme" or "value|scheme|version".
std::string k(const Kennung& x) {
    // The separator before the scheme is always written, so an identifier without a scheme reads
    // "L-900|". The version is added only when present: "7408|STI|2.1" against "44|CG".
    return x.wert + "|" + x.schema + (x.schemaversion.empty() ? "" : "|" + x.schemaversion);
}
// An optional identifier uses the same "(fehlt)" marker as z, so absent terms look alike in every
// check.
std::string k(const Kennungsfeld& x) {
    return x ? k(*x) : "(fehlt)";
}

// Pairs a fixture file under beleg/ with the check run on its parsed Beleg. The name generator at
// the end reads datei up to its first '.', so every datei must contain one.
struct Gruppe {
    const char* datei;
    std::function<void(const Beleg&)> pruefe;
};

// Lets gtest print a case by its file name, since the struct itself holds a std::function it
// cannot show.
void PrintTo(const Gruppe& g, std::ostream* os) {
    *os << g.datei;
}

class Gruppen : public ::testing::TestWithParam<Gruppe> {};

// Every case takes the same path: read the fixture, parse it with lesebeleg, then hand the result
// to that case's own check.
TEST_P(Gruppen, JedesFeldWieGeschrieben) {
    const Beleg b = lesebeleg(test::lies(fixture(std::string("beleg/") + GetParam().datei)));
    GetParam().pruefe(b);
}

void dokument(const Beleg& b) {
    // An Invoice root gives gutschrift false; gutschrift.xml shows the CreditNote side.
    EXPECT_FALSE(b.gutschrift);
    EXPECT_EQ(b.nummer, "RE-2025-0815");
    EXPECT_EQ(b.datum, "2025-03-10");
    EXPECT_EQ(b.faellig, "2025-04-09");
    EXPECT_EQ(b.art, "380");
    EXPECT_EQ(b.waehrung, "EUR");
    // The VAT accounting currency is read apart from the document currency; befreiung.xml shows
    // its tax total in CHF.
    EXPECT_EQ(b.steuerwaehrung, "CHF");
    EXPECT_EQ(b.steuerdatum, "2025-03-01");
    EXPECT_EQ(b.steuerdatumcode, "35");
    EXPECT_EQ(b.buchungskonto, "4711-B\xC3\xBCro");
    EXPECT_EQ(b.kaeuferreferenz, "04011000-12345-03");
    EXPECT_EQ(b.projekt, "PR-Nord");
    EXPECT_EQ(b.vertrag, "V-2024-9");
    EXPECT_EQ(b.bestellung, "B-77");
    EXPECT_EQ(b.auftrag, "A-88");
    EXPECT_EQ(b.wareneingang, "WE-34");
    EXPECT_EQ(b.versandanzeige, "LS-12");
    EXPECT_EQ(b.ausschreibung, "LOS-5");
    EXPECT_EQ(b.spezifikation,
              "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
    EXPECT_EQ(b.prozess, "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");

    ASSERT_EQ(b.notizen.size(), 4U);
    EXPECT_EQ(b.notizen[0].thema, "ADU");
    EXPECT_EQ(b.notizen[0].text, "Es gelten unsere AGB & Lieferbedingungen.");
    EXPECT_FALSE(b.notizen[1].thema.has_value());
    // The expected text keeps two spaces inside it, so the reader must not collapse inner
    // whitespace in a note.
    EXPECT_EQ(b.notizen[1].text, "Bitte  Rechnungsnummer angeben.");
    EXPECT_FALSE(b.notizen[2].thema.has_value());  // small letters are no subject code
    EXPECT_EQ(b.notizen[2].text, "#abc#klein geschrieben ist kein Code");
    EXPECT_EQ(b.notizen[3].thema, "REG");
    EXPECT_EQ(b.notizen[3].text, "Handelsregister <Jena> HRB 1 und mehr");  // CDATA and text

    ASSERT_EQ(b.vorrechnungen.size(), 2U);
    EXPECT_EQ(b.vorrechnungen[0].nummer, "RE-2025-0700");
    EXPECT_EQ(b.vorrechnungen[0].datum, "2025-01-15");
    EXPECT_EQ(b.vorrechnungen[1].nummer, "RE-2025-0701");
    // A preceding invoice without a date leaves datum empty rather than holding "".
    EXPECT_FALSE(b.vorrechnungen[1].datum.has_value());

    ASSERT_TRUE(b.zeitraum.has_value());
    EXPECT_EQ(b.zeitraum->beginn, "2025-02-01");
    EXPECT_EQ(b.zeitraum->ende, "2025-02-28");
    // A zero payable amount is still a number with its currency, not an absent term.
    EXPECT_EQ(z(b.summen.zahlbetrag), "0.00 EUR");
    // A well-formed fixture yields no finding. base64kaputt and keinezahl show what fills
    // hinweise.
    EXPECT_TRUE(b.hinweise.empty());
}

void parteien(const Beleg& b) {
    const Partei& v = b.verkaeufer;
    EXPECT_EQ(v.name, "M\xC3\xBCller & S\xC3\xB6hne GmbH");  // the registered name comes first
    EXPECT_EQ(v.handelsname, "M\xC3\xBCller Werkzeug");
    ASSERT_EQ(v.kennungen.size(), 2U);
    // Further party identifiers keep document order. The second one has no scheme and still
    // carries the separator.
    EXPECT_EQ(k(v.kennungen[0]), "4000001000005|0088");
    EXPECT_EQ(k(v.kennungen[1]), "L-900|");
    EXPECT_EQ(k(v.registernummer), "HRB 4711|0204");
    EXPECT_EQ(v.rechtsform, "GmbH, Sitz Jena");
    // Each tax registration keeps its own scheme, so a VAT number and a fiscal number can sit side
    // by side.
    ASSERT_EQ(v.steuern.size(), 2U);
    EXPECT_EQ(v.steuern[0].kennung, "DE123456789");
    EXPECT_EQ(v.steuern[0].schema, "VAT");
    EXPECT_EQ(v.steuern[1].kennung, "161/123/45678");
    EXPECT_EQ(v.steuern[1].schema, "FC");
    EXPECT_EQ(k(v.elektronischeadresse), "rechnung@lieferant.example|EM");
    EXPECT_EQ(v.anschrift.strasse,
              "Hauptstra\xC3\x9F"
              "e 1");
    EXPECT_EQ(v.anschrift.zusatz, "Hinterhaus");
    EXPECT_EQ(v.anschrift.zeile3, "3. Etage");
    EXPECT_EQ(v.anschrift.ort, "Jena");
    EXPECT_EQ(v.anschrift.plz, "07743");
    EXPECT_EQ(v.anschrift.region, "Th\xC3\xBCringen");
    EXPECT_EQ(v.anschrift.land, "DE");
    EXPECT_EQ(v.kontakt.name, "Frau Schmidt");
    EXPECT_EQ(v.kontakt.telefon, "+49 3641 1234");
    EXPECT_EQ(v.kontakt.email, "schmidt@lieferant.example");

    // Named k2 because a local k would hide the k() overloads used on the next lines.
    const Partei& k2 = b.kaeufer;
    EXPECT_EQ(k2.name, "Stadtwerke");  // no registered name: the party's name
    EXPECT_EQ(k(k2.elektronischeadresse), "991-12345-67|0204");
    EXPECT_EQ(k2.anschrift.ort, "Gera");
    // Terms the buyer leaves out stay empty optionals, not empty strings; leer.xml shows the
    // empty-string case.
    EXPECT_FALSE(k2.anschrift.zusatz.has_value());
    EXPECT_FALSE(k2.registernummer.has_value());
    EXPECT_FALSE(k2.kontakt.name.has_value());
    ASSERT_EQ(k2.steuern.size(), 1U);
    EXPECT_EQ(k2.steuern[0].kennung, "DE987654321");

    ASSERT_TRUE(b.zahlungsempfaenger.has_value());
    EXPECT_EQ(b.zahlungsempfaenger->name, "Factoring AG");
    ASSERT_EQ(b.zahlungsempfaenger->kennungen.size(), 1U);
    EXPECT_EQ(k(b.zahlungsempfaenger->kennungen[0]), "DE98ZZZ09999999999|SEPA");
    // The payee's register number has no scheme, so k prints a trailing separator.
    EXPECT_EQ(k(b.zahlungsempfaenger->registernummer), "HRB 1|");

    ASSERT_TRUE(b.steuervertreter.has_value());
    EXPECT_EQ(b.steuervertreter->name, "Steuer Vertretung GmbH");
    EXPECT_EQ(b.steuervertreter->anschrift.land, "AT");
    ASSERT_EQ(b.steuervertreter->steuern.size(), 1U);
    EXPECT_EQ(b.steuervertreter->steuern[0].kennung, "ATU12345678");

    // The delivery location identifier and the delivery address are read into one optional block,
    // present only when the document has one.
    ASSERT_TRUE(b.lieferung.has_value());
    EXPECT_EQ(b.lieferung->datum, "2025-03-05");
    EXPECT_EQ(k(b.lieferung->ort), "4000001000012|0088");
    EXPECT_EQ(b.lieferung->anschrift.strasse, "Lagerweg 7");
    EXPECT_EQ(b.lieferung->anschrift.ort, "Erfurt");
    EXPECT_EQ(b.lieferung->empfaenger, "Zentrallager Erfurt");
}

void ueberweisung(const Beleg& b) {
    ASSERT_EQ(b.zahlungswege.size(), 2U);
    const Zahlungsweg& a = b.zahlungswege[0];
    EXPECT_EQ(a.code, "58");
    EXPECT_EQ(a.text,
              "SEPA-\xC3\x9C"
              "berweisung");
    EXPECT_EQ(a.verwendungszweck, "U-1 Kd 4711");  // the first PaymentID
    ASSERT_TRUE(a.konto.has_value());
    EXPECT_EQ(a.konto->iban, "DE02120300000000202051");
    EXPECT_EQ(a.konto->name, "M\xC3\xBCller & S\xC3\xB6hne GmbH");
    EXPECT_EQ(a.konto->bic, "BYLADEM1001");
    EXPECT_FALSE(a.karte.has_value());
    EXPECT_FALSE(a.lastschrift.has_value());

    // The second means states only an IBAN, so name and BIC stay absent rather than inherited from
    // the first account.
    const Zahlungsweg& c = b.zahlungswege[1];
    EXPECT_EQ(c.code, "30");
    EXPECT_FALSE(c.text.has_value());
    EXPECT_FALSE(c.verwendungszweck.has_value());
    ASSERT_TRUE(c.konto.has_value());
    EXPECT_EQ(c.konto->iban, "DE02500105170137075030");
    EXPECT_FALSE(c.konto->name.has_value());
    EXPECT_FALSE(c.konto->bic.has_value());

    // Each note of the terms as written, its line end too.
    EXPECT_EQ(b.zahlungsbedingungen, (std::vector<std::string>{"Zahlbar innerhalb von 30 Tagen.",
                                                               "#SKONTO#TAGE=14#PROZENT=2.00#\n"}));
    // The payment-term notes are kept as text only; none of them fills the document's due date.
    EXPECT_FALSE(b.faellig.has_value());
}

void lastschrift(const Beleg& b) {
    ASSERT_EQ(b.zahlungswege.size(), 1U);
    const Zahlungsweg& w = b.zahlungswege[0];
    EXPECT_EQ(w.code, "59");
    ASSERT_TRUE(w.lastschrift.has_value());
    EXPECT_EQ(w.lastschrift->mandat, "MANDAT-2019-42");
    EXPECT_EQ(w.lastschrift->belastetkonto, "DE75512108001245126199");
    EXPECT_FALSE(w.konto.has_value());
    // The debit's date belongs to its payment means and does not become the invoice's due date.
    EXPECT_EQ(w.faellig, "2025-04-01");
    // An invoice's due date is its own DueDate, never that of a payment means.
    EXPECT_FALSE(b.faellig.has_value());
    ASSERT_EQ(b.verkaeufer.kennungen.size(), 1U);
    EXPECT_EQ(k(b.verkaeufer.kennungen[0]), "DE98ZZZ09999999999|SEPA");  // the creditor id
    EXPECT_EQ(b.zahlungsbedingungen,
              std::vector<std::string>{"Der Betrag wird am 01.04.2025 abgebucht."});
}

void karte(const Beleg& b) {
    ASSERT_EQ(b.zahlungswege.size(), 1U);
    const Zahlungsweg& w = b.zahlungswege[0];
    EXPECT_EQ(w.code, "54");
    EXPECT_EQ(w.text, "Kreditkarte");
    ASSERT_TRUE(w.karte.has_value());
    // The card number is kept as written, masked characters included.
    EXPECT_EQ(w.karte->nummer, "************1234");
    EXPECT_EQ(w.karte->netz, "VISA");
    EXPECT_EQ(w.karte->inhaber, "Erika Mustermann");
    EXPECT_FALSE(w.konto.has_value());
    EXPECT_FALSE(w.lastschrift.has_value());
}

void zuschlaege(const Beleg& b) {
    ASSERT_EQ(b.zuschlaege.size(), 2U);
    const Zuschlag& n = b.zuschlaege[0];
    EXPECT_FALSE(n.zuschlag);
    EXPECT_EQ(z(n.betrag), "20.00 EUR");
    EXPECT_EQ(z(n.basis), "200.00 EUR");
    // A percentage has no unit: 10 % of the 200.00 EUR base is the 20.00 EUR amount.
    EXPECT_EQ(z(n.prozent), "10");
    EXPECT_EQ(n.kategorie, "S");
    EXPECT_EQ(z(n.satz), "19");
    EXPECT_EQ(n.grund, "Treuerabatt");
    EXPECT_EQ(n.grundcode, "95");
    const Zuschlag& c = b.zuschlaege[1];
    EXPECT_TRUE(c.zuschlag);  // " true ", as xs:boolean allows
    EXPECT_EQ(z(c.betrag), "15.50 EUR");
    EXPECT_EQ(z(c.basis), "(fehlt)");
    EXPECT_EQ(z(c.prozent), "(fehlt)");
    // Written as "19.00", this rate prints with its scale, unlike the "19" above.
    EXPECT_EQ(z(c.satz), "19.00");
    EXPECT_EQ(c.grund, "Fracht");
    EXPECT_EQ(c.grundcode, "FC");

    const Summen& s = b.summen;
    EXPECT_EQ(z(s.positionen), "200.00 EUR");
    EXPECT_EQ(z(s.nachlaesse), "20.00 EUR");
    EXPECT_EQ(z(s.zuschlaege), "15.50 EUR");
    EXPECT_EQ(z(s.netto), "195.50 EUR");
    EXPECT_EQ(z(s.brutto), "232.65 EUR");
    EXPECT_EQ(z(s.vorausbezahlt), "32.65 EUR");
    EXPECT_EQ(z(s.rundung), "-0.01 EUR");
    // 232.65 − 32.65 + (−0.01) = 199.99: the rounding amount is negative and keeps its sign.
    EXPECT_EQ(z(s.zahlbetrag), "199.99 EUR");
    // The values add up exactly, as a check of the totals will add them.
    EXPECT_EQ(*s.positionen->wert - *s.nachlaesse->wert + *s.zuschlaege->wert, *s.netto->wert);
    EXPECT_EQ(*s.brutto->wert - *s.vorausbezahlt->wert + *s.rundung->wert, *s.zahlbetrag->wert);

    ASSERT_EQ(b.positionen.size(), 1U);
    const Position& p = b.positionen[0];
    // Line-level allowances and charges are kept on the line, apart from the document-level list
    // above.
    ASSERT_EQ(p.zuschlaege.size(), 2U);
    EXPECT_FALSE(p.zuschlaege[0].zuschlag);
    EXPECT_EQ(z(p.zuschlaege[0].betrag), "10.00 EUR");
    EXPECT_EQ(z(p.zuschlaege[0].basis), "200.00 EUR");
    // 5 % of the 200.00 EUR base gives the 10.00 EUR line allowance.
    EXPECT_EQ(z(p.zuschlaege[0].prozent), "5");
    EXPECT_EQ(p.zuschlaege[0].grund, "Mengenrabatt");
    // A line allowance has no tax category of its own, so kategorie stays empty.
    EXPECT_FALSE(p.zuschlaege[0].kategorie.has_value());
    EXPECT_TRUE(p.zuschlaege[1].zuschlag);  // "1"
    EXPECT_EQ(p.zuschlaege[1].grundcode, "ABL");
    EXPECT_EQ(z(p.preis), "20.00 EUR");
    EXPECT_EQ(z(p.preisnachlass), "1.00 EUR");
    // Gross price 21.00 less the 1.00 discount gives the 20.00 net price.
    EXPECT_EQ(z(p.bruttopreis), "21.00 EUR");
    EXPECT_EQ(z(p.basismenge), "1 C62");
    EXPECT_TRUE(b.hinweise.empty());
}

void befreiung(const Beleg& b) {
    // The first total is in the document currency with its breakdown. The second holds only the
    // amount in the accounting currency.
    ASSERT_EQ(b.steuersummen.size(), 2U);
    const Steuersumme& s = b.steuersummen[0];
    EXPECT_EQ(z(s.betrag), "19.00 EUR");
    ASSERT_EQ(s.gruppen.size(), 3U);
    EXPECT_EQ(s.gruppen[0].kategorie, "S");
    EXPECT_EQ(z(s.gruppen[0].satz), "19");
    EXPECT_EQ(z(s.gruppen[0].basis), "100.00 EUR");
    // 19 % of 100.00 is 19.00, which equals the first total's amount.
    EXPECT_EQ(z(s.gruppen[0].steuer), "19.00 EUR");
    EXPECT_FALSE(s.gruppen[0].befreiungsgrund.has_value());
    EXPECT_FALSE(s.gruppen[0].befreiungscode.has_value());
    EXPECT_EQ(s.gruppen[1].kategorie, "E");
    EXPECT_EQ(z(s.gruppen[1].basis), "50.00 EUR");
    EXPECT_EQ(z(s.gruppen[1].steuer), "0.00 EUR");
    // An exemption group keeps both its code and its reason text.
    EXPECT_EQ(s.gruppen[1].befreiungscode, "VATEX-EU-132-1I");
    EXPECT_EQ(s.gruppen[1].befreiungsgrund, "Steuerfrei nach \xC2\xA7 4 Nr. 21 UStG");
    EXPECT_EQ(s.gruppen[2].kategorie, "AE");
    EXPECT_EQ(z(s.gruppen[2].satz), "0");
    EXPECT_EQ(s.gruppen[2].befreiungscode, "VATEX-EU-AE");
    EXPECT_EQ(s.gruppen[2].befreiungsgrund, "Steuerschuldnerschaft des Leistungsempf\xC3\xA4ngers");
    // The tax in the VAT accounting currency, without a breakdown.
    EXPECT_EQ(z(b.steuersummen[1].betrag), "17.86 CHF");
    EXPECT_TRUE(b.steuersummen[1].gruppen.empty());

    ASSERT_EQ(b.fremdzahlungen.size(), 1U);
    EXPECT_EQ(b.fremdzahlungen[0].kennung, "GS-2025-1");
    EXPECT_EQ(z(b.fremdzahlungen[0].betrag), "10.00 EUR");
    EXPECT_EQ(b.fremdzahlungen[0].art, "Gutschein");

    ASSERT_EQ(b.positionen.size(), 2U);
    EXPECT_EQ(b.positionen[0].kategorie, "E");
    EXPECT_EQ(z(b.positionen[0].satz), "0");
    EXPECT_EQ(b.positionen[1].kategorie, "AE");
    EXPECT_EQ(z(b.summen.vorausbezahlt), "10.00 EUR");
    EXPECT_TRUE(b.hinweise.empty());
}

void anhaenge(const Beleg& b) {
    ASSERT_EQ(b.anhaenge.size(), 3U);
    const Anhang& e = b.anhaenge[0];
    EXPECT_EQ(e.kennung, "Anlage-1");
    EXPECT_EQ(e.beschreibung, "Stundenzettel M\xC3\xA4rz");
    EXPECT_EQ(e.mime, "application/pdf");
    EXPECT_EQ(e.dateiname, "stunden.pdf");
    EXPECT_TRUE(e.eingebettet);
    EXPECT_EQ(e.inhalt, "%PDF-1.4\nHallo Welt\n");  // broken over lines and indented
    EXPECT_FALSE(e.uri.has_value());
    EXPECT_FALSE(e.typcode.has_value());

    const Anhang& u = b.anhaenge[1];
    EXPECT_EQ(u.kennung, "Anlage-2");
    EXPECT_EQ(u.uri, "https://lieferant.example/ls/12.pdf?a=1&b=2");
    EXPECT_FALSE(u.eingebettet);
    EXPECT_FALSE(u.inhalt.has_value());
    EXPECT_FALSE(u.mime.has_value());

    EXPECT_EQ(b.anhaenge[2].kennung, "OBJ-7");
    EXPECT_EQ(b.anhaenge[2].typcode, "130");
    EXPECT_TRUE(b.hinweise.empty());
}

void gutschrift(const Beleg& b) {
    EXPECT_TRUE(b.gutschrift);
    EXPECT_EQ(b.nummer, "GS-17");
    EXPECT_EQ(b.art, "381");
    // The first payment means that states a date; a DueDate has no place in a CreditNote.
    EXPECT_EQ(b.faellig, "2025-05-02");
    ASSERT_EQ(b.zahlungswege.size(), 3U);
    EXPECT_FALSE(b.zahlungswege[0].faellig.has_value());
    EXPECT_EQ(b.zahlungswege[2].faellig, "2025-06-01");
    EXPECT_EQ(b.projekt,
              "PR-S\xC3\xBC"
              "d");  // a CreditNote's project is a document of type 50
    ASSERT_EQ(b.vorrechnungen.size(), 1U);
    EXPECT_EQ(b.vorrechnungen[0].nummer, "RE-2025-0815");
    // A credit note's payable amount may be negative and is read with its sign.
    EXPECT_EQ(z(b.summen.zahlbetrag), "-35.70 EUR");

    ASSERT_EQ(b.positionen.size(), 2U);  // the InvoiceLine is none of its lines
    const Position& p = b.positionen[0];
    EXPECT_EQ(p.kennung, "1");
    // Negative quantities and amounts are kept as written, on sub-lines too.
    EXPECT_EQ(z(p.menge), "-2 C62");
    EXPECT_EQ(z(p.betrag), "-20.00 EUR");
    EXPECT_EQ(p.name,
              "R\xC3\xBC"
              "cknahme Palette");
    ASSERT_EQ(p.unterpositionen.size(), 1U);
    EXPECT_EQ(p.unterpositionen[0].kennung, "1.1");
    EXPECT_EQ(z(p.unterpositionen[0].menge), "-1 C62");
    EXPECT_EQ(b.positionen[1].kennung, "2");
    EXPECT_EQ(z(b.positionen[1].menge), "0.5 KGM");  // CreditedQuantity, not InvoicedQuantity
}

void leer(const Beleg& b) {
    EXPECT_EQ(b.nummer, "E-1");
    EXPECT_EQ(b.datum, "");
    EXPECT_EQ(b.kaeuferreferenz, "");
    EXPECT_FALSE(b.buchungskonto.has_value());
    EXPECT_FALSE(b.faellig.has_value());
    ASSERT_EQ(b.notizen.size(), 1U);
    EXPECT_FALSE(b.notizen[0].thema.has_value());
    // A note with no text is still kept, with no subject code.
    EXPECT_EQ(b.notizen[0].text, "");
    // The period is present because its element is, even though neither begin nor end is stated.
    ASSERT_TRUE(b.zeitraum.has_value());
    EXPECT_FALSE(b.zeitraum->beginn.has_value());
    EXPECT_FALSE(b.zeitraum->ende.has_value());

    EXPECT_EQ(b.verkaeufer.handelsname, "");
    // The seller's name is written empty, so name holds "" rather than falling back to another
    // value.
    EXPECT_EQ(b.verkaeufer.name, "");
    EXPECT_FALSE(b.verkaeufer.registernummer.has_value());
    EXPECT_EQ(b.verkaeufer.kontakt.telefon, "");
    EXPECT_FALSE(b.verkaeufer.kontakt.email.has_value());
    EXPECT_FALSE(b.kaeufer.name.has_value());
    EXPECT_FALSE(b.zahlungsempfaenger.has_value());
    EXPECT_FALSE(b.lieferung.has_value());

    ASSERT_EQ(b.zahlungswege.size(), 2U);
    EXPECT_EQ(b.zahlungswege[0].text, "");  // name=""
    ASSERT_TRUE(b.zahlungswege[0].konto.has_value());
    // The account exists with an IBAN written empty, while the second means has no account at all.
    EXPECT_EQ(b.zahlungswege[0].konto->iban, "");
    EXPECT_FALSE(b.zahlungswege[0].konto->name.has_value());
    EXPECT_FALSE(b.zahlungswege[1].text.has_value());
    EXPECT_FALSE(b.zahlungswege[1].konto.has_value());
    // A missing payable amount stays absent without any finding, since hinweise is empty below.
    EXPECT_EQ(z(b.summen.zahlbetrag), "(fehlt)");
    EXPECT_TRUE(b.hinweise.empty());
}

void base64kaputt(const Beleg& b) {
    ASSERT_EQ(b.anhaenge.size(), 3U);
    EXPECT_TRUE(b.anhaenge[0].eingebettet);
    // Undecodable base64 leaves the attachment embedded but without content, and a finding is
    // raised.
    EXPECT_FALSE(b.anhaenge[0].inhalt.has_value());
    EXPECT_EQ(b.anhaenge[0].dateiname, "rechnung.pdf");
    EXPECT_TRUE(b.anhaenge[1].eingebettet);
    EXPECT_FALSE(b.anhaenge[1].inhalt.has_value());
    // An empty object is an empty file, not a broken one.
    EXPECT_TRUE(b.anhaenge[2].eingebettet);
    // Empty content decodes to "" and raises no finding.
    EXPECT_EQ(b.anhaenge[2].inhalt, "");
    const Befunde erwartet = {
        {"ANHANG",
         "Der Anhang 'rechnung.pdf' ist besch\xC3\xA4"
         "digt und l\xC3\xA4sst sich nicht "
         "\xC3\xB6"
         "ffnen."},
        {"ANHANG",  // no file name: the document's ID
         "Der Anhang 'Anlage-2' ist besch\xC3\xA4"
         "digt und l\xC3\xA4sst sich nicht "
         "\xC3\xB6"
         "ffnen."},
    };
    // Each broken attachment gives one ANHANG finding, named by file name, else by ID.
    EXPECT_EQ(b.hinweise, erwartet);
}

void keinezahl(const Beleg& b) {
    ASSERT_TRUE(b.summen.zahlbetrag.has_value());
    // The raw text is kept whole even though it is not a number, and the currency is still read.
    EXPECT_EQ(b.summen.zahlbetrag->text, "11,90");
    EXPECT_FALSE(b.summen.zahlbetrag->wert.has_value());
    EXPECT_EQ(b.summen.zahlbetrag->einheit, "EUR");
    EXPECT_EQ(z(b.summen.positionen), "10.00 EUR");
    ASSERT_EQ(b.steuersummen.size(), 1U);
    ASSERT_EQ(b.steuersummen[0].gruppen.size(), 1U);
    EXPECT_EQ(z(b.steuersummen[0].gruppen[0].satz), "'19 %' keine Zahl");
    ASSERT_EQ(b.positionen.size(), 1U);
    EXPECT_EQ(z(b.positionen[0].menge), "'1E1' keine Zahl");
    EXPECT_EQ(b.positionen[0].menge->einheit, "C62");
    EXPECT_EQ(z(b.positionen[0].preis), "'eins' keine Zahl");
    // at(0) throws instead of reading past an empty list if the allowance was not read.
    EXPECT_EQ(z(b.positionen[0].zuschlaege.at(0).betrag), "'' keine Zahl");
    // One finding per value, in the order of the document, naming the term and its place.
    const Befunde erwartet = {
        {"BETRAG",
         "Der Wert '19 %' in \xE2\x80\x9ESteuersatz\xE2\x80\x9C (Steuergruppe 1) ist keine Zahl."},
        {"BETRAG", "Der Wert '11,90' in \xE2\x80\x9EZahlbetrag\xE2\x80\x9C ist keine Zahl."},
        {"BETRAG", "Der Wert '1E1' in \xE2\x80\x9EMenge\xE2\x80\x9C (Position 7) ist keine Zahl."},
        {"BETRAG",
         "Der Wert '' in \xE2\x80\x9E"
         "Betrag\xE2\x80\x9C (Nachlass 1, Position 7) ist keine "
         "Zahl."},
        {"BETRAG", "Der Wert 'eins' in \xE2\x80\x9EPreis\xE2\x80\x9C (Position 7) ist keine Zahl."},
    };
    EXPECT_EQ(b.hinweise, erwartet);
}

void positionen(const Beleg& b) {
    ASSERT_EQ(b.positionen.size(), 2U);
    const Position& p = b.positionen[0];
    EXPECT_EQ(p.kennung, "1");
    EXPECT_EQ(p.notizen, (std::vector<std::string>{"Erste Anmerkung", "Zweite Anmerkung"}));
    EXPECT_EQ(k(p.objekt), "ZAEHLER-42|AAB");
    EXPECT_EQ(z(p.menge), "12.500 KGM");
    // The text keeps "12.500" while the decimal equals 12.5.
    EXPECT_EQ(p.menge->wert, Dezimal::lies("12.5"));  // by value
    // 12.5 KGM at 100.00 EUR per 10 KGM base quantity gives 125.00 EUR.
    EXPECT_EQ(z(p.betrag), "125.00 EUR");
    EXPECT_EQ(p.bestellposition, "10");
    EXPECT_EQ(p.buchungskonto, "KST-300");
    ASSERT_TRUE(p.zeitraum.has_value());
    EXPECT_EQ(p.zeitraum->beginn, "2025-01-01");
    EXPECT_EQ(p.zeitraum->ende, "2025-01-31");
    EXPECT_TRUE(p.zuschlaege.empty());
    EXPECT_EQ(z(p.preis), "100.00 EUR");
    EXPECT_EQ(z(p.basismenge), "10 KGM");
    // Price discount and gross price are absent here and show the "(fehlt)" marker.
    EXPECT_EQ(z(p.preisnachlass), "(fehlt)");
    EXPECT_EQ(z(p.bruttopreis), "(fehlt)");
    EXPECT_EQ(p.kategorie, "S");
    EXPECT_EQ(z(p.satz), "7");
    EXPECT_EQ(p.name, "Kupferdraht");
    EXPECT_EQ(p.beschreibung, "Kupferdraht, blank, 2,5 mm\xC2\xB2");
    EXPECT_EQ(p.verkaeuferkennung, "CU-25");
    EXPECT_EQ(p.kaeuferkennung, "K-77");
    EXPECT_EQ(k(p.standardkennung), "4012345678901|0160");
    ASSERT_EQ(p.klassifikationen.size(), 2U);
    // Classifications keep document order; only the first has a list version.
    EXPECT_EQ(k(p.klassifikationen[0]), "7408|STI|2.1");
    EXPECT_EQ(k(p.klassifikationen[1]), "44|CG");
    EXPECT_EQ(p.herkunft, "PL");
    ASSERT_EQ(p.merkmale.size(), 2U);
    EXPECT_EQ(p.merkmale[0].name, "Farbe");
    EXPECT_EQ(p.merkmale[0].wert, "kupfer");
    EXPECT_EQ(p.merkmale[1].name, "Querschnitt");
    EXPECT_EQ(p.merkmale[1].wert, "2,5 mm\xC2\xB2");

    // Sub-lines nest as Positions inside Positions, to any depth: 1.1 holds 1.1.1, while 1.2 holds
    // none.
    ASSERT_EQ(p.unterpositionen.size(), 2U);
    const Position& u = p.unterpositionen[0];
    EXPECT_EQ(u.kennung, "1.1");
    EXPECT_EQ(u.name, "Rolle A");
    EXPECT_EQ(z(u.menge), "10 KGM");
    ASSERT_EQ(u.unterpositionen.size(), 1U);
    EXPECT_EQ(u.unterpositionen[0].kennung, "1.1.1");
    EXPECT_EQ(z(u.unterpositionen[0].betrag), "100.00 EUR");
    EXPECT_EQ(p.unterpositionen[1].kennung, "1.2");
    EXPECT_EQ(z(p.unterpositionen[1].menge), "2.5 KGM");
    EXPECT_TRUE(p.unterpositionen[1].unterpositionen.empty());

    const Position& q = b.positionen[1];
    EXPECT_EQ(q.kennung, "2");
    EXPECT_FALSE(q.objekt.has_value());  // a reference without type 130 names no object
    EXPECT_FALSE(q.zeitraum.has_value());
    EXPECT_FALSE(q.name.has_value());
    EXPECT_TRUE(q.unterpositionen.empty());
    EXPECT_TRUE(b.hinweise.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Vorlagen, Gruppen,
    ::testing::Values(Gruppe{"dokument.xml", dokument}, Gruppe{"parteien.xml", parteien},
                      Gruppe{"ueberweisung.xml", ueberweisung},
                      Gruppe{"lastschrift.xml", lastschrift}, Gruppe{"karte.xml", karte},
                      Gruppe{"zuschlaege.xml", zuschlaege}, Gruppe{"befreiung.xml", befreiung},
                      Gruppe{"anhaenge.xml", anhaenge}, Gruppe{"gutschrift.xml", gutschrift},
                      Gruppe{"leer.xml", leer}, Gruppe{"base64-kaputt.xml", base64kaputt},
                      Gruppe{"keine-zahl.xml", keinezahl}, Gruppe{"positionen.xml", positionen}),
    [](const ::testing::TestParamInfo<Gruppe>& fall) {
        // Builds the test name from the file name up to its first '.', dropping '-'. For example,
        // "base64-kaputt.xml" becomes "base64kaputt". Names must stay unique and use only letters,
        // digits and underscores.
        std::string name;
        // The loop stops only at a '.', so a datei without one would run past its end.
        for (const char* c = fall.param.datei; *c != '.'; ++c) {
            if (*c != '-') {
                name += *c;
            }
        }
        return name;
    });

}  // namespace
}  // namespace tolvek
