// The visible pages against the XML: the spellings of an amount, page texts against invoice
// values, PDFs built here, and the public hybrid PDFs.
#include "pdf/sichtvergleich.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "cii/ciizuubl.h"
#include "cii/zugferd1zuubl.h"
#include "pdf/eingebettet.h"
#include "pdf/ohnefarbprofile.h"
#include "pdf/textvergleich.h"
#include "tests/pdf/baupdf.h"
#include "tests/pdf/korpus.h"
#include "tests/support/dateien.h"

namespace tolvek::test {
namespace {

// Both halves in one, as a run joins them.
Befunde sichtvergleich(std::string_view pdf, const Beleg& beleg) {
    return seitenvergleich(seitentext(pdf), beleg);
}

// An invoice with the three values the page is checked against; empty: left out.
Beleg beleg(const std::string& nummer, const std::string& betrag, const std::string& iban) {
    Beleg b;
    if (!nummer.empty()) {
        b.nummer = nummer;
    }
    if (!betrag.empty()) {
        b.summen.zahlbetrag = Zahl{betrag, std::nullopt, "EUR"};
    }
    if (!iban.empty()) {
        // A card payment first: the IBAN is that of the first payment means with an account.
        Zahlungsweg karte;
        karte.code = "48";
        b.zahlungswege.push_back(karte);
        Zahlungsweg ueberweisung;
        ueberweisung.konto = Konto{iban, std::nullopt, std::nullopt};
        b.zahlungswege.push_back(ueberweisung);
        Zahlungsweg zweite;
        zweite.konto = Konto{std::string("DE02120300000000202051"), std::nullopt, std::nullopt};
        b.zahlungswege.push_back(zweite);
    }
    return b;
}

TEST(Sichtvergleich, Betragsschreibweisen) {
    struct Fall {
        const char* text;
        const char* betrag;
        bool genannt;
    };
    const std::vector<Fall> faelle = {
        {"Zahlbetrag 1.234,56 EUR", "1234.56", true},
        {"Zahlbetrag 1234,56 EUR", "1234.56", true},
        {"Amount due: 1,234.56", "1234.56", true},
        {"Amount due: 1234.56", "1234.56", true},
        {"Total 1 234,56 \xE2\x82\xAC", "1234.56", true},
        {"Total 1\xE2\x80\xAF"
         "234,56",
         "1234.56", true},
        {"Total 1\xC2\xA0"
         "234,56",
         "1234.56", true},
        {"CHF 1'234.56", "1234.56", true},
        {"314,86", "314.86", true},
        {"314,86", "314.860", true},
        {"314,86", "0314.86", true},
        {"Summe 5,00", "5", true},
        {"Summe 0,50", ".5", true},
        {"Gutschrift -233,47", "-233.47", true},
        {"Gutschrift 233,47", "-233.47", true},
        {"12.345,6789", "12345.6789", true},
        {"1.234.567,89", "1234567.89", true},
        {"Zahlbetrag:1.234,56\xE2\x82\xAC", "1234.56", true},
        // Not the amount: part of a longer number, other decimals, a neighbour's digits.
        {"11.234,56", "1234.56", false},
        {"1.234,567", "1234.56", false},
        {"1.234,56,7", "1234.56", false},
        {"1.234,5", "1234.56", false},
        {"1.234,65", "1234.56", false},
        {"12,34", "1234.56", false},
        {"5 St\xC3\xBC"
         "ck",
         "5", false},
        {"1.23456", "1234.56", false},
        {"", "1234.56", false},
        {"1.234,56", "1234,56", false},
        {"1.234,56", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " / " + f.betrag);
        EXPECT_EQ(nenntbetrag(f.text, f.betrag), f.genannt);
    }
    EXPECT_EQ(deutscherbetrag("1234567.5"), "1.234.567,50");
    EXPECT_EQ(deutscherbetrag("-0.1"), "-0,10");
    EXPECT_EQ(deutscherbetrag("12.3456"), "12,3456");
    EXPECT_EQ(deutscherbetrag("1e3"), "");
}

TEST(Sichtvergleich, SeitentextGegenBeleg) {
    const std::string nummer1 = "Die sichtbare Seite der PDF-Datei nennt die Rechnungsnummer ";
    const std::string betrag2 = "Die sichtbare Seite der PDF-Datei nennt den Zahlbetrag ";
    const std::string iban3 = "Die sichtbare Seite der PDF-Datei nennt die IBAN ";
    const Befunde keintext = {{"PDF-XML-0",
                               "Die sichtbaren Seiten der PDF-Datei enthalten keinen Text; sie "
                               "lassen sich nicht mit der E-Rechnung vergleichen."}};
    const std::string seite =
        "Rechnung Nr. 471102\nvom 05.03.2013\nGesamtbetrag 1.234,56 EUR\n"
        "IBAN: DE02 1203 0000 0000 2020 51";
    struct Fall {
        const char* name;
        std::string text;
        Beleg beleg;
        Befunde erwartet;
    };
    const std::vector<Fall> faelle = {
        {"all shown", seite, beleg("471102", "1234.56", "DE02120300000000202051"), {}},
        {"the IBAN in fours in the XML, compact on the page",
         "471102 1234,56 DE02120300000000202051",
         beleg("471102", "1234.56", "DE02 1203 0000 0000 2020 51"),
         {}},
        {"nothing the XML leaves out is looked for", "nur Text", beleg("", "", ""), {}},
        {"another number",
         seite,
         beleg("471103", "1234.56", "DE02120300000000202051"),
         {{"PDF-XML-1", nummer1 + "471103 nicht."}}},
        {"the number inside a longer one",
         "Rechnung 4711021 1.234,56 DE02120300000000202051",
         beleg("471102", "1234.56", "DE02120300000000202051"),
         {{"PDF-XML-1", nummer1 + "471102 nicht."}}},
        {"another amount",
         seite,
         beleg("471102", "1243.56", "DE02120300000000202051"),
         {{"PDF-XML-2", betrag2 + "1.243,56 nicht."}}},
        {"another IBAN, reported in fours",
         seite,
         beleg("471102", "1234.56", "de89370400440532013000"),
         {{"PDF-XML-3", iban3 + "DE89 3704 0044 0532 0130 00 nicht."}}},
        {"all three missing",
         "Sehr geehrte Damen und Herren",
         beleg("R-1", "99.9", "DE89370400440532013000"),
         {{"PDF-XML-1", nummer1 + "R-1 nicht."},
          {"PDF-XML-2", betrag2 + "99,90 nicht."},
          {"PDF-XML-3", iban3 + "DE89 3704 0044 0532 0130 00 nicht."}}},
        {"an amount that is no number is not compared", seite, beleg("471102", "12x", ""), {}},
        {"no text at all", " \n\f\n", beleg("471102", "1234.56", ""), keintext},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(textvergleich(f.text, f.beleg), f.erwartet);
    }
}

TEST(Sichtvergleich, GebauteSeiten) {
    const Beleg b = beleg("471102", "314.86", "DE02120300000000202051");
    Baupdf passend;
    passend.seite({"Rechnung 471102"});
    passend.seite({"Zahlbetrag 314,86 EUR", "IBAN DE02 1203 0000 0000 2020 51"});
    EXPECT_EQ(sichtvergleich(passend.geschrieben(), b), Befunde{});

    Baupdf anders;
    anders.seite({"Rechnung 471102", "Zahlbetrag 341,86 EUR", "IBAN DE02 1203 0000 0000 2020 51"});
    EXPECT_EQ(sichtvergleich(anders.geschrieben(), b),
              (Befunde{{"PDF-XML-2",
                        "Die sichtbare Seite der PDF-Datei nennt den Zahlbetrag 314,86 nicht."}}));

    Baupdf gescannt;
    gescannt.seite();
    gescannt.seite();
    const Befunde ergebnis = sichtvergleich(gescannt.geschrieben(), b);
    ASSERT_EQ(ergebnis.size(), 1U);
    EXPECT_EQ(ergebnis[0].regel, "PDF-XML-0");
    EXPECT_EQ(ergebnis[0].text,
              "Die sichtbaren Seiten der PDF-Datei enthalten keinen Text; sie lassen sich nicht "
              "mit der E-Rechnung vergleichen.");

    const Befunde kaputt = sichtvergleich("%PDF-1.7\nkaputt", b);
    ASSERT_EQ(kaputt.size(), 1U);
    EXPECT_EQ(kaputt[0].regel, "PDF-XML-0");
}

// The pages are read from a copy of them alone, each of their colour spaces a device space:
// a page whose resources stand in the page tree above it keeps them, a form it draws keeps its
// own, and nothing else of the document (output intents, structure tree, embedded files) is
// copied, nor any colour profile.
TEST(Sichtvergleich, KopieNurDerSeitenOhneFarbprofile) {
    Baupdf b;
    b.seite({"Rechnung 471102"});
    b.seite({"Zahlbetrag 314,86 EUR"});
    QPDF& q = b.pdf();
    QPDFObjectHandle profil = q.newStream("kein echtes Profil");
    profil.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    const QPDFObjectHandle icc =
        QPDFObjectHandle::newArray({QPDFObjectHandle::newName("/ICCBased"), profil});
    const std::vector<QPDFObjectHandle> seiten = q.getAllPages();
    ASSERT_EQ(seiten.size(), 2U);

    QPDFObjectHandle erste = seiten[0];
    QPDFObjectHandle geerbt = erste.getKey("/Resources");
    geerbt.replaceKey("/ColorSpace", QPDFObjectHandle::parse("<< >>"));
    geerbt.getKey("/ColorSpace").replaceKey("/CS0", icc);
    erste.getKey("/Parent").replaceKey("/Resources", geerbt);
    erste.removeKey("/Resources");

    QPDFObjectHandle zweite = seiten[1];
    QPDFObjectHandle formular =
        q.newStream("/CS1 cs 0 0 1 sc BT /F1 11 Tf 60 600 Td (Formular) Tj ET");
    formular.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    formular.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 595 842]"));
    QPDFObjectHandle formmittel = QPDFObjectHandle::parse("<< >>");
    formmittel.replaceKey("/Font", zweite.getKey("/Resources").getKey("/Font"));
    formmittel.replaceKey("/ColorSpace", QPDFObjectHandle::parse("<< >>"));
    formmittel.getKey("/ColorSpace").replaceKey("/CS1", icc);
    formular.getDict().replaceKey("/Resources", formmittel);
    zweite.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::parse("<< >>"));
    zweite.getKey("/Resources").getKey("/XObject").replaceKey("/Fm0", formular);
    zweite.replaceKey("/Contents", q.newStream("BT /F1 11 Tf 60 780 Td (Zahlbetrag 314,86 EUR) "
                                               "Tj ET q /Fm0 Do Q"));

    QPDFObjectHandle absicht = QPDFObjectHandle::parse("<< /Type /OutputIntent /S /GTS_PDFA1 >>");
    absicht.replaceKey("/DestOutputProfile", profil);
    b.katalog().replaceKey("/OutputIntents", QPDFObjectHandle::newArray({absicht}));
    b.katalog().replaceKey("/StructTreeRoot",
                           q.makeIndirectObject(QPDFObjectHandle::parse(
                               "<< /Type /StructTreeRoot /K [<< /Type /StructElem /S /P >>] >>")));
    b.anhang("factur-x.xml", "<rsm:CrossIndustryInvoice/>", Ort::namensbaum);
    const std::string pdf = b.geschrieben(false);
    ASSERT_NE(pdf.find("/ICCBased"), std::string::npos);

    const std::optional<std::string> kopie = ohnefarbprofile(pdf);
    ASSERT_TRUE(kopie.has_value());
    for (const char* fehlt : {"/ICCBased", "kein echtes Profil", "/OutputIntents",
                              "/StructTreeRoot", "/StructElem", "/EmbeddedFile", "factur-x"}) {
        EXPECT_EQ(kopie->find(fehlt), std::string::npos) << fehlt;
    }
    const std::optional<std::string> text = seitentext(pdf);
    ASSERT_TRUE(text.has_value());
    for (const char* steht : {"Rechnung 471102", "Zahlbetrag 314,86 EUR", "Formular"}) {
        EXPECT_NE(text->find(steht), std::string::npos) << steht << " in " << *text;
    }
    // One line end after each page's text: both pages are there, in their order.
    EXPECT_LT(text->find("Rechnung 471102"), text->find("Zahlbetrag"));
}

// qpdf copies a page by following its references recursively: a page that refers 20,000
// forms deep is not copied (that would exhaust the stack) but read as it is. A page tree among
// its own kids has its pages read too. Either way the pages' text is read, and nothing hangs.
TEST(Sichtvergleich, KopieBeiTiefenUndSchleifen) {
    Baupdf tief;
    tief.seite({"Rechnung 471102"});
    QPDF& q = tief.pdf();
    QPDFObjectHandle oben = q.newStream("");
    QPDFObjectHandle glied = oben;
    for (int i = 0; i < 20000; ++i) {
        QPDFObjectHandle naechstes = q.newStream("");
        QPDFObjectHandle mittel = QPDFObjectHandle::parse("<< /XObject << >> >>");
        mittel.getKey("/XObject").replaceKey("/X", naechstes);
        glied.getDict().replaceKey("/Resources", mittel);
        glied = naechstes;
    }
    QPDFObjectHandle seite = q.getAllPages()[0];
    seite.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::parse("<< >>"));
    seite.getKey("/Resources").getKey("/XObject").replaceKey("/Fm0", oben);
    const std::string pdf = tief.geschrieben();
    EXPECT_FALSE(ohnefarbprofile(pdf).has_value());
    const std::optional<std::string> text = seitentext(pdf);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Rechnung 471102"), std::string::npos);

    Baupdf schleife;
    schleife.seite({"Rechnung 471102"});
    schleife.seite({"Seite zwei"});
    QPDFObjectHandle seiten = schleife.katalog().getKey("/Pages");
    seiten.getKey("/Kids").appendItem(seiten);
    const std::string kreis = schleife.geschrieben();
    const std::optional<std::string> beide = seitentext(kreis);
    ASSERT_TRUE(beide.has_value());
    EXPECT_NE(beide->find("Rechnung 471102"), std::string::npos);
    EXPECT_NE(beide->find("Seite zwei"), std::string::npos);
}

// Each public hybrid PDF's pages against its own XML, each outcome checked against what
// pdftotext reads from the pages. Three samples really disagree with themselves: the 2015
// ZUGFeRD 1.0 page totals 406,82 EUR where its XML asks for 571.04, and two ZUGFeRD 2 samples
// show the number RE-20190610/507 of an older sample on a page whose XML is RE-20201121/508
// (one of them is refused before it comes to that).
// The others match in their own spellings: 1,453.76 on the export invoice, -233,47 on the credit
// note, the IBAN in groups of four.
TEST(Sichtvergleich, Korpus) {
    const std::string nicht508 =
        "PDF-XML-1: Die sichtbare Seite der PDF-Datei nennt die Rechnungsnummer RE-20201121/508 "
        "nicht.";
    const std::map<std::string, std::vector<std::string>> erwartet = {
        {"v2-correct-Avoir_FR_type381_BASIC.pdf", {}},
        {"v2-correct-Facture_DOM_BASICWL.pdf", {}},
        {"v2-correct-Facture_DOM_MINIMUM.pdf", {}},
        {"v2-correct-Facture_FR_BASICWL.pdf", {}},
        {"v2-correct-Facture_FR_MINIMUM.pdf", {}},
        {"v2-correct-Facture_UE_BASICWL.pdf", {}},
        {"v2-correct-Facture_UE_MINIMUM.pdf", {}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20190610_507.pdf", {}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf", {}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20201121_508_withBOM.pdf", {nicht508}},
        {"v1-correct-MustangGnuaccountingBeispielRE-20150613_503.pdf",
         {"PDF-XML-2: Die sichtbare Seite der PDF-Datei nennt den Zahlbetrag 571,04 nicht."}},
        {"v1-correct-MustangGnuaccountingBeispielRE-20170509_505.pdf", {}},
    };
    for (const Hybrid& h : pdfkorpus()) {
        const auto e = erwartet.find(h.datei);
        if (e == erwartet.end()) {
            // The early draft, and the sample whose XML names an encoding no reader knows: no
            // XML this program reads.
            continue;
        }
        SCOPED_TRACE(h.datei);
        const std::string pdf = lies(korpuspfad(h.datei));
        const std::string xml = eingebetteterechnung(pdf, 64 << 20).inhalt;
        const bool eins = h.datei.rfind("v1-", 0) == 0;
        const Beleg b = lesebeleg(eins ? cii::zugferd1zuubl(xml) : cii::ciizuubl(xml));
        std::vector<std::string> regeln;
        for (const Befund& f : sichtvergleich(pdf, b)) {
            regeln.push_back(f.regel + ": " + f.text);
        }
        EXPECT_EQ(regeln, e->second);
    }
}

}  // namespace
}  // namespace tolvek::test
