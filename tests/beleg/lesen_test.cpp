// Where the reader finds the document, what it refuses and how it says so, and documents built
// to hurt it: entities that point outside, sub-lines and envelopes nested without end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "tests/beleg/ausgabe.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"

namespace tolvek {
namespace {

const std::string kNamen =
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\"";

std::string rechnung(const std::string& inhalt, const std::string& wurzel = "Invoice") {
    return "<" + wurzel + " xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:" + wurzel +
           "-2\"" + kNamen + ">" + inhalt + "</" + wurzel + ">";
}

// The message lesebeleg raises, or nothing when it reads.
std::optional<std::string> fehler(const std::string& text) {
    try {
        lesebeleg(text);
    } catch (const Exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

TEST(Lesen, FindetDenBelegWoErSteht) {
    struct Fall {
        const char* name;
        std::string text;
        std::string nummer;
        bool gutschrift;
    };
    const std::string sbd =
        "<StandardBusinessDocument "
        "xmlns=\"http://www.unece.org/cefact/namespaces/StandardBusinessDocumentHeader\">"
        "<StandardBusinessDocumentHeader><HeaderVersion>1.0</HeaderVersion>"
        "<Sender><Identifier>0088:1</Identifier></Sender>"
        "<DocumentIdentification><InstanceIdentifier>umschlag</InstanceIdentifier>"
        "</DocumentIdentification></StandardBusinessDocumentHeader>";
    const Fall faelle[] = {
        {"default namespace", rechnung("<cbc:ID>1</cbc:ID>"), "1", false},
        {"prefixed root",
         "<ubl:Invoice xmlns:ubl=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"" +
             kNamen + "><cbc:ID>2</cbc:ID></ubl:Invoice>",
         "2", false},
        {"credit note", rechnung("<cbc:ID>3</cbc:ID>", "CreditNote"), "3", true},
        {"in an envelope", sbd + rechnung("<cbc:ID>4</cbc:ID>") + "</StandardBusinessDocument>",
         "4", false},
        {"credit note in an envelope",
         sbd + rechnung("<cbc:ID>5</cbc:ID>", "CreditNote") + "</StandardBusinessDocument>", "5",
         true},
        // The walk goes down, up and on: the document follows a sibling with children of its own.
        {"deep, after siblings",
         "<a><b><c><cbc:ID>falsch</cbc:ID></c></b><d/><e><f>" + rechnung("<cbc:ID>6</cbc:ID>") +
             "</f></e></a>",
         "6", false},
        {"the first of two",
         "<a>" + rechnung("<cbc:ID>7</cbc:ID>", "CreditNote") + rechnung("<cbc:ID>8</cbc:ID>") +
             "</a>",
         "7", true},
        {"declaration, comment, DOCTYPE, CDATA",
         "<?xml version=\"1.0\"?><!-- <Invoice> --><!DOCTYPE x><x><![CDATA[<Invoice>]]>" +
             rechnung("<cbc:ID>9</cbc:ID>") + "</x>",
         "9", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Beleg b = lesebeleg(f.text);
        EXPECT_EQ(b.nummer, f.nummer);
        EXPECT_EQ(b.gutschrift, f.gutschrift);
    }
}

TEST(Lesen, VerweigertMitDeutscherMeldung) {
    struct Fall {
        std::string text;
        std::string meldung;
    };
    const std::string kein = "Die Datei enth\xC3\xA4lt keine UBL-Rechnung.";
    const std::string xml = "Die UBL-Rechnung ist kein g\xC3\xBCltiges XML (";
    const Fall faelle[] = {
        {"<Rechnung><cbc:ID>1</cbc:ID></Rechnung>", kein},
        {"<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece:uncefact:data:standard:"
         "CrossIndustryInvoice:100\"/>",
         kein},
        {"<x><cac:InvoiceLine/><InvoiceX/><CreditNoteLine/></x>", kein},
        {"", xml + "kein Wurzelelement, Byte 0)."},
        {"   \n", xml + "kein Wurzelelement, Byte 4)."},
        {"Rechnung Nr. 1", xml + "kein Wurzelelement, Byte 14)."},
        {"<Invoice><a></b></Invoice>",
         xml + "ein End-Tag, das nicht zum offenen Element passt, oder ein Element, das nicht "
               "geschlossen wird, Byte 14)."},
        {"<Invoice>", xml + "ein End-Tag, das nicht zum offenen Element passt, oder ein Element, "
                            "das nicht geschlossen wird, Byte 8)."},
        {"<Invoice a=1/>", xml + "ein fehlerhaftes Attribut, Byte 11)."},
        {"<Invoice><!-- offen", xml + "ein fehlerhafter Kommentar, Byte 18)."},
        {"<Invoice><![CDATA[x</Invoice>", xml + "ein fehlerhafter CDATA-Abschnitt, Byte 18)."},
        {"<Invoice><? </Invoice>",
         xml + "eine fehlerhafte Verarbeitungsanweisung oder XML-Deklaration, Byte 11)."},
        {"<Invoice><!DOCTYPE x></Invoice>",
         xml + "eine fehlerhafte Dokumenttyp-Deklaration, Byte 9)."},
        {"<Invoice>< /Invoice>",
         xml + "ein Zeichen nach \xE2\x80\x9E<\xE2\x80\x9C, mit dem kein Tag beginnt, Byte 10)."},
        {"<Invoice></Invoice", xml + "ein fehlerhaftes End-Tag, Byte 17)."},
        {"<Invoice/x>", xml + "ein fehlerhaftes Start-Tag, Byte 9)."},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fehler(f.text), f.meldung) << "'" << f.text << "'";
    }
}

// An external entity would read a file of this machine into the document; a DOCTYPE is
// skipped unread, so the reference stays as written and the file is never opened.
TEST(Lesen, LaedtKeineExterneEntitaet) {
    test::Tempordner ordner;
    const std::string geheim = ordner.schreibe("geheim.txt", "GEHEIM");
    const std::string text =
        "<!DOCTYPE Invoice [<!ENTITY x SYSTEM \"file://" + geheim +
        "\"><!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
        rechnung("<cbc:ID>1</cbc:ID><cbc:Note>&x;</cbc:Note><cbc:Note>&b;</cbc:Note>");
    const Beleg b = lesebeleg(text);
    ASSERT_EQ(b.notizen.size(), 2U);
    EXPECT_EQ(b.notizen[0].text, "&x;");
    EXPECT_EQ(b.notizen[1].text, "&b;");  // no entity of the document is expanded either
}

TEST(Lesen, ZeichensatzAusDerXmlDeklaration) {
    // ISO-8859-1: the byte FC is "ü", which the Beleg holds as UTF-8.
    const std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                             rechnung("<cbc:ID>M\xFCller-1</cbc:ID>");
    EXPECT_EQ(lesebeleg(text).nummer, "M\xC3\xBCller-1");
}

// A term stated twice counts as first stated; a list keeps all of its entries in order.
TEST(Lesen, DasErsteGiltWoNurEinesSeinDarf) {
    const Beleg b = lesebeleg(rechnung(
        "<cbc:ID>erste</cbc:ID><cbc:ID>zweite</cbc:ID>"
        "<cac:AccountingSupplierParty><cac:Party><cac:PartyName><cbc:Name>A</cbc:Name>"
        "</cac:PartyName></cac:Party></cac:AccountingSupplierParty>"
        "<cac:AccountingSupplierParty><cac:Party><cac:PartyName><cbc:Name>B</cbc:Name>"
        "</cac:PartyName></cac:Party></cac:AccountingSupplierParty>"
        "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">1.00</cbc:PayableAmount>"
        "<cbc:PayableAmount currencyID=\"EUR\">2.00</cbc:PayableAmount></cac:LegalMonetaryTotal>"
        "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">3.00</cbc:PayableAmount>"
        "</cac:LegalMonetaryTotal>"
        "<cac:PaymentTerms><cbc:Note>a</cbc:Note><cbc:Note>b</cbc:Note></cac:PaymentTerms>"
        "<cac:PaymentTerms><cbc:Note>c</cbc:Note></cac:PaymentTerms>"));
    EXPECT_EQ(b.nummer, "erste");
    EXPECT_EQ(b.verkaeufer.name, "A");
    ASSERT_TRUE(b.summen.zahlbetrag.has_value());
    EXPECT_EQ(b.summen.zahlbetrag->text, "1.00");
    EXPECT_EQ(b.zahlungsbedingungen, (std::vector<std::string>{"a", "b", "c"}));
}

// A long value is cut for the message, never inside a character: the clerk sees its start.
TEST(Lesen, LangerWertImHinweisGekuerzt) {
    const std::string wert = std::string(39, 'x') + "\xC3\xA4\xC3\xA4 und noch viel mehr Text";
    const Beleg b =
        lesebeleg(rechnung("<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">" + wert +
                           "</cbc:PayableAmount></cac:LegalMonetaryTotal>"));
    ASSERT_TRUE(b.summen.zahlbetrag.has_value());
    EXPECT_EQ(b.summen.zahlbetrag->text, wert);  // the value itself is kept whole
    const Befunde erwartet = {
        {"BETRAG", "Der Wert '" + std::string(39, 'x') +
                       "\xE2\x80\xA6' in \xE2\x80\x9EZahlbetrag\xE2\x80\x9C ist keine Zahl."}};
    EXPECT_EQ(b.hinweise, erwartet);
}

std::string verschachtelt(int tiefe) {
    std::string zeilen;
    for (int i = 0; i < tiefe; ++i) {
        zeilen += "<cac:SubInvoiceLine><cbc:ID>" + std::to_string(i + 2) + "</cbc:ID>";
    }
    for (int i = 0; i < tiefe; ++i) {
        zeilen += "</cac:SubInvoiceLine>";
    }
    return rechnung("<cac:InvoiceLine><cbc:ID>1</cbc:ID>" + zeilen + "</cac:InvoiceLine>");
}

TEST(Lesen, UnterpositionenBisZuEinerTiefe) {
    // Deep enough for any invoice: every level is read.
    Beleg b = lesebeleg(verschachtelt(60));
    ASSERT_EQ(b.positionen.size(), 1U);
    const Position* p = &b.positionen[0];
    int tiefe = 0;
    while (!p->unterpositionen.empty()) {
        p = &p->unterpositionen[0];
        ++tiefe;
    }
    EXPECT_EQ(tiefe, 60);
    EXPECT_EQ(p->kennung, "61");
    // Nested without end, a hostile document is refused, not read until the stack runs out.
    EXPECT_EQ(fehler(verschachtelt(200000)),
              "Die Unterpositionen der Rechnung sind zu tief verschachtelt.");
}

TEST(Lesen, TiefeUmschlaegeSindKeinProblem) {
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += "<u>";
    }
    text += rechnung("<cbc:ID>tief</cbc:ID>");
    for (int i = 0; i < 200000; ++i) {
        text += "</u>";
    }
    EXPECT_EQ(lesebeleg(text).nummer, "tief");
}

}  // namespace
}  // namespace tolvek
