// Hostile CII: nothing outside the file is ever loaded, and deep or huge documents end in a
// clear error or a render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "cii/ciizuubl.h"
#include "eingang/kanonisch.h"
#include "lauf/renderlauf.h"
#include "tests/cii/hilfen.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

const std::string kKopf =
    "<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
    "xmlns:ram=\"urn:un:unece:uncefact:data:standard:"
    "ReusableAggregateBusinessInformationEntity:100\">";

std::string mitnummer(const std::string& nummer, const std::string& davor = "") {
    return davor + kKopf + "<rsm:ExchangedDocument><ram:ID>" + nummer +
           "</ram:ID><ram:TypeCode>380</ram:TypeCode></rsm:ExchangedDocument>"
           "</rsm:CrossIndustryInvoice>";
}

std::string gutschrift() {
    return lies(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml");
}

// The first place of alt replaced by neu; the test fails when alt is not there.
std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t p = text.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    if (p != std::string::npos) {
        text.replace(p, alt.size(), neu);
    }
    return text;
}

std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) {
        ++n;
    }
    return n;
}

// The credit note with n copies of its one line.
std::string mitposten(std::string cii, std::size_t n) {
    const std::string anfang = "<ram:IncludedSupplyChainTradeLineItem>";
    const std::string ende = "</ram:IncludedSupplyChainTradeLineItem>";
    const std::size_t von = cii.find(anfang);
    const std::size_t bis = cii.find(ende) + ende.size();
    const std::string einer = cii.substr(von, bis - von);
    std::string alle;
    for (std::size_t i = 0; i < n; ++i) {
        alle += einer;
    }
    cii.replace(von, bis - von, alle);
    return cii;
}

// External entities, an external DTD and parameter entities stay unread: their files hold a
// secret that must not appear, and a made-up entity is no reason to fail either.
TEST(Feindlich, NichtsAusserhalbDerDateiWirdGeladen) {
    const std::string ordner = scratchordner();
    const std::string geheim = schreibe(ordner, "geheim.txt", "GEHEIMNIS");
    const std::string dtd =
        schreibe(ordner, "extern.dtd",
                 "<!ENTITY nr \"GEHEIMNIS\">\n<!ENTITY % p SYSTEM \"file://" + geheim + "\">\n");
    struct Fall {
        const char* name;
        std::string cii;
    };
    const std::vector<Fall> faelle = {
        {"external entity",
         mitnummer("&xxe;", "<!DOCTYPE rsm:CrossIndustryInvoice [<!ENTITY xxe SYSTEM \"file://" +
                                geheim + "\">]>\n")},
        {"external DTD",
         mitnummer("&nr;", "<!DOCTYPE rsm:CrossIndustryInvoice SYSTEM \"file://" + dtd + "\">\n")},
        {"parameter entity",
         mitnummer("X", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + geheim + "\"> %p;]>\n")},
        {"entities that expand a billionfold",
         mitnummer("&l3;",
                   "<!DOCTYPE r [<!ENTITY l0 \"GEHEIMNIS\">"
                   "<!ENTITY l1 \"&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;\">"
                   "<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">"
                   "<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">]>\n")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string ubl;
        try {
            ubl = cii::ciizuubl(f.cii);
        } catch (const Exception& e) {
            ubl = e.what();
        }
        EXPECT_EQ(ubl.find("GEHEIMNIS"), std::string::npos) << ubl;
        EXPECT_LT(ubl.size(), 4000U);
    }
}

// Nesting a million deep, inside the document or around it, is no stack for the parser or the
// search for the root to overflow.
TEST(Feindlich, TiefVerschachtelt) {
    const std::size_t tiefe = 1000000;
    std::string innen;
    innen.reserve(tiefe * 8);
    for (std::size_t i = 0; i < tiefe; ++i) {
        innen += "<a>";
    }
    for (std::size_t i = 0; i < tiefe; ++i) {
        innen += "</a>";
    }
    const std::string tiefimdokument =
        kKopf + "<rsm:ExchangedDocument><ram:ID>T-1</ram:ID><ram:IncludedNote>" + innen +
        "</ram:IncludedNote></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>";
    EXPECT_EQ(ublwert(cii::ciizuubl(tiefimdokument), "cbc:ID"), "T-1");

    try {
        cii::ciizuubl(innen);
        ADD_FAILURE() << "converted";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("keine UN/CEFACT CII-Rechnung"), std::string::npos);
    }
    // Unclosed, it is no XML at all.
    EXPECT_THROW(cii::ciizuubl(innen.substr(0, tiefe * 3)), Exception);

    // Deep chains whose namespaces are declared far above: the root's name in a wrong
    // namespace at every level, and the real root at the bottom of an envelope that declares
    // the prefixes at its top. Each element is looked at once, not once per level above it.
    const std::size_t ebenen = 200000;
    std::string falsch = "<x:CrossIndustryInvoice xmlns:x=\"urn:example\">";
    std::string umschlag =
        "<u xmlns:rsm=\"urn:un:unece:uncefact:data:standard:"
        "CrossIndustryInvoice:100\" xmlns:ram=\"urn:un:unece:uncefact:data:"
        "standard:ReusableAggregateBusinessInformationEntity:100\">";
    for (std::size_t i = 0; i < ebenen; ++i) {
        falsch += "<x:CrossIndustryInvoice>";
        umschlag += "<u>";
    }
    umschlag +=
        "<rsm:CrossIndustryInvoice><rsm:ExchangedDocument><ram:ID>T-2</ram:ID>"
        "</rsm:ExchangedDocument></rsm:CrossIndustryInvoice>";
    for (std::size_t i = 0; i < ebenen; ++i) {
        falsch += "</x:CrossIndustryInvoice>";
        umschlag += "</u>";
    }
    falsch += "</x:CrossIndustryInvoice>";
    umschlag += "</u>";
    EXPECT_THROW(cii::ciizuubl(falsch), Exception);
    EXPECT_EQ(ublwert(cii::ciizuubl(umschlag), "cbc:ID"), "T-2");
}

// A 50 MB CII e-invoice (a long note and many lines) renders; its memory is measured in
// bench/, not here.
TEST(Feindlich, FuenfzigMegabyte) {
    std::string cii = lies(std::string(TOLVEK_CII_CORPUS) + "/01.01a-INVOICE_uncefact.xml");
    const std::size_t notiz = cii.find("<ram:Content>") + 13;
    cii.insert(notiz, std::string(30u << 20, 'x'));
    const std::size_t posten = cii.find("<ram:IncludedSupplyChainTradeLineItem>");
    const std::size_t postenende = cii.find("</ram:IncludedSupplyChainTradeLineItem>") + 39;
    const std::string einer = cii.substr(posten, postenende - posten);
    std::string viele;
    while (viele.size() < (20u << 20)) {
        viele += einer;
    }
    cii.insert(postenende, viele);
    ASSERT_GE(cii.size(), 50u << 20);

    const std::string ordner = scratchordner();
    const Text pfad = schreibe(ordner, "gross.xml", cii);
    cii.clear();
    cii.shrink_to_fit();
    const Aufzeichnung a = rendereaufzeichnung(pfad);
    EXPECT_GT(a.seiten(), 100);
    EXPECT_TRUE(enthaelt(a, "Rechnung  123456XX"));
}

// Only three capitals make a currency code the amounts carry; anything else gives them the
// letter's default, so a long text in the code is not copied into every amount.
TEST(Feindlich, WaehrungscodeNurAusDreiGrossbuchstaben) {
    const std::string gut = mitposten(gutschrift(), 200);
    const std::string code = "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>";
    const std::string eigener = "<ram:TaxTotalAmount currencyID=\"EUR\">";
    struct Fall {
        const char* name;
        std::string cii;
        const char* waehrung;  // the currencyID of the amounts
        const char* dokument;  // cbc:DocumentCurrencyCode, as stated
    };
    const std::string lang(64 * 1024, 'X');
    const std::vector<Fall> faelle = {
        {"a code", ersetzt(gut, code, "<ram:InvoiceCurrencyCode>CHF</ram:InvoiceCurrencyCode>"),
         "CHF", "CHF"},
        {"64 KiB of capitals",
         ersetzt(gut, code, "<ram:InvoiceCurrencyCode>" + lang + "</ram:InvoiceCurrencyCode>"),
         "EUR", lang.c_str()},
        {"small letters",
         ersetzt(gut, code, "<ram:InvoiceCurrencyCode>chf</ram:InvoiceCurrencyCode>"), "EUR",
         "chf"},
        {"an amount's own code that is none",
         ersetzt(ersetzt(gut, code, "<ram:InvoiceCurrencyCode>CHF</ram:InvoiceCurrencyCode>"),
                 eigener, "<ram:TaxTotalAmount currencyID=\"" + lang + "\">"),
         "CHF", "CHF"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ubl = cii::ciizuubl(f.cii);
        EXPECT_LT(ubl.size(), 2 * f.cii.size());
        EXPECT_EQ(ublwert(ubl, "cbc:DocumentCurrencyCode"), f.dokument);
        EXPECT_EQ(ublwert(ubl, "cac:LegalMonetaryTotal/cbc:PayableAmount/@currencyID"), f.waehrung);
        EXPECT_EQ(ublwert(ubl, "cac:TaxTotal/cbc:TaxAmount/@currencyID"), f.waehrung);
        EXPECT_EQ(ublwert(ubl, "cac:CreditNoteLine/cbc:LineExtensionAmount/@currencyID"),
                  f.waehrung);
    }
}

// A value holding a character XML forbids ends the run with an error naming its element;
// written out, the letter's reader would stop at it and drop what follows without a word.
TEST(Feindlich, VerboteneZeichenBeendenDenLauf) {
    const std::string gut = gutschrift();
    const std::string notiz =
        "<ram:TypeCode>381</ram:TypeCode><ram:IncludedNote><ram:Content>Hinweis";
    auto mitnotiz = [&](const std::string& inhalt) {
        return ersetzt(gut, "<ram:TypeCode>381</ram:TypeCode>",
                       notiz + inhalt + "</ram:Content></ram:IncludedNote>");
    };
    const std::string name =
        "<ram:Name>R\xC3\xBC"
        "cknahme";
    struct Fall {
        const char* name;
        std::string cii;
        const char* element;  // named in the error; nullptr: it converts
    };
    const std::vector<Fall> faelle = {
        {"Ctrl-Z as a reference in a note", mitnotiz(" &#26; Ende"), "ram:Content"},
        {"a raw Ctrl-Z in an item name", ersetzt(gut, name, "<ram:Name>R\x1A"), "ram:Name"},
        {"ESC in a city", ersetzt(gut, "<ram:CityName>Bonn", "<ram:CityName>\x1B[31mBonn"),
         "ram:CityName"},
        {"a byte that is no UTF-8", ersetzt(gut, "<ram:CityName>Trier", "<ram:CityName>Tr\xFFier"),
         "ram:CityName"},
        {"a cut UTF-8 sequence", ersetzt(gut, name, "<ram:Name>R\xC3"), "ram:Name"},
        {"an overlong slash", ersetzt(gut, name, "<ram:Name>\xC0\xAF"), "ram:Name"},
        {"a surrogate", ersetzt(gut, name, "<ram:Name>\xED\xA0\x80"), "ram:Name"},
        {"U+FFFF as a reference", mitnotiz("&#xFFFF;"), "ram:Content"},
        {"a control character in an attribute",
         ersetzt(gut, "unitCode=\"XPP\"", "unitCode=\"X&#1;\""), "ram:BilledQuantity"},
        {"TAB, LF, CR, umlauts and four-byte characters",
         mitnotiz("\t&#10;&#13;\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"), nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            const std::string ubl = cii::ciizuubl(f.cii);
            EXPECT_EQ(f.element, nullptr) << "converted";
            EXPECT_NE(ubl.find("\xF0\x9F\x98\x80"), std::string::npos);
        } catch (const Exception& e) {
            ASSERT_NE(f.element, nullptr) << e.what();
            const std::string meldung = e.what();
            EXPECT_NE(meldung.find(std::string("in ") + f.element + " ein Zeichen"),
                      std::string::npos)
                << meldung;
        }
    }
}

// Thousands of attributes on the root or on an element above the lines: every line is still
// read once, and declarations among them count as they would on a short element.
TEST(Feindlich, VieleAttribute) {
    const std::string gut = mitposten(gutschrift(), 1000);
    auto attribute = [](int von, int bis) {
        std::string a;
        for (int i = von; i < bis; ++i) {
            a += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        }
        return a;
    };
    const std::string viele = attribute(0, 100000);
    const std::string wurzel = "<rsm:CrossIndustryInvoice ";
    const std::string handel = "<rsm:SupplyChainTradeTransaction";
    struct Fall {
        const char* name;
        std::string cii;
        std::size_t posten;
    };
    const std::vector<Fall> faelle = {
        {"on the root", ersetzt(gut, wurzel, wurzel + viele + " "), 1000},
        {"above the lines", ersetzt(gut, handel, handel + viele), 1000},
        {"declarations among them",
         ersetzt(gut, handel,
                 handel + viele + " xmlns:p=\"urn:p\" xmlns=\"urn:q\"" + attribute(100000, 100010)),
         1000},
        {"the lines' prefix bound elsewhere among them",
         ersetzt(gut, handel,
                 handel + attribute(0, 20) + " xmlns:ram=\"urn:example\"" + attribute(20, 40)),
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ubl = cii::ciizuubl(f.cii);
        EXPECT_EQ(anzahl(ubl, "<cac:CreditNoteLine>"), f.posten);
        EXPECT_EQ(ublwert(ubl, "cbc:ID"), "GS-2025-007");
    }
}

// Bytes of nothing but tags would take the parser sixteen times their size: every reader
// refuses them before it parses, in German with the count, while an invoice of that size
// written without a line break is read as ever.
TEST(Feindlich, ZuDichtFuerDenArbeitsspeicher) {
    const std::size_t groesse = 8 << 20;
    auto fuelle = [groesse](std::string text, const std::string& teil) {
        while (text.size() < groesse) {
            text += teil;
        }
        return text;
    };
    const std::string cii = fuelle(kKopf, "<a>");
    const std::string ubl =
        fuelle("<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">", "<a>");
    const std::string dicht = "zu dicht mit XML-Elementen besetzt";
    auto meldung = [](auto lesen) {
        try {
            lesen();
        } catch (const Exception& e) {
            return std::string(e.what());
        }
        return std::string("kein Fehler");
    };
    EXPECT_EQ(meldung([&] { cii::ciizuubl(cii); }).rfind("Die CII-Rechnung ist " + dicht, 0), 0U);
    EXPECT_EQ(meldung([&] { kanonisch(ubl); }).rfind("Die UBL-Rechnung ist " + dicht, 0), 0U);
    EXPECT_EQ(meldung([&] { lesebeleg(ubl); }).rfind("Die UBL-Rechnung ist " + dicht, 0), 0U);
    EXPECT_NE(meldung([&] { lesebeleg(std::string(ubl)); }).find(dicht), std::string::npos);

    auto ohnezeilen = [](std::string text) {
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
        return text;
    };
    const std::size_t eine = ohnezeilen(mitposten(gutschrift(), 1)).size();
    const std::size_t posten = groesse / (ohnezeilen(mitposten(gutschrift(), 2)).size() - eine) + 1;
    const std::string lang = ohnezeilen(mitposten(gutschrift(), posten));
    ASSERT_GE(lang.size(), groesse);
    const std::string gross = cii::ciizuubl(lang);
    EXPECT_EQ(anzahl(gross, "<cac:CreditNoteLine>"), posten);
    EXPECT_EQ(lesebeleg(gross).nummer, "GS-2025-007");
}

// Without a number of its own the letter shows none, not the first other identifier.
TEST(Feindlich, OhneNummerBleibtSieLeer) {
    std::string cii = ersetzt(gutschrift(), "<ram:ID>GS-2025-007</ram:ID>", "");
    cii = ersetzt(cii, "<ram:BuyerReference>",
                  "<ram:SpecifiedProcuringProject><ram:ID>PR456789</ram:ID><ram:Name>Bau"
                  "</ram:Name></ram:SpecifiedProcuringProject><ram:BuyerReference>");
    EXPECT_EQ(ublwert(cii::ciizuubl(cii), "cbc:ID"), "");
    const std::string ordner = scratchordner();
    const Text pfad = schreibe(ordner, "ohnenummer.xml", cii);
    Aufzeichnung a;
    Hauptfelder felder;
    felder.beiblatt = false;  // the sheet names the project as what it is
    rendere(felder, pfad, false, a);
    EXPECT_FALSE(enthaelt(a, "PR456789"));
    EXPECT_EQ(felder.dateiname.find("PR456789"), Text::npos) << felder.dateiname;
}

// The UBL a CII run reads is a temporary file that goes when the run ends, whether it renders,
// fails in the layout or fails to convert.
TEST(Feindlich, KeineZwischendateiBleibt) {
    const std::string ordner = scratchordner();
    const std::string tmp = ordner + "/tmp";
    std::filesystem::create_directory(tmp);
    const char* vorher = std::getenv("TMPDIR");
    const std::string alt = vorher != nullptr ? vorher : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);

    const std::string gut = lies(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml");
    std::string keinbetrag = gut;
    const std::string betrag = "<ram:LineTotalAmount>50.00";
    keinbetrag.replace(keinbetrag.find(betrag), betrag.size(), "<ram:LineTotalAmount>5x.00");
    const std::string abgeschnitten = gut.substr(0, gut.size() / 2);
    struct Fall {
        const char* name;
        std::string cii;
        const char* meldung;  // part of the error; nullptr: it renders
    };
    const std::vector<Fall> faelle = {
        {"rendered", gut, nullptr},
        {"an amount that is no number", keinbetrag, "'5x,00' ist kein"},
        {"no XML", abgeschnitten, "kein g\xC3\xBCltiges XML"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Text pfad = schreibe(ordner, std::to_string(++n) + ".xml", f.cii);
        Aufzeichnung a;
        Hauptfelder felder;
        bool gelungen = true;
        try {
            rendere(felder, pfad, false, a);
        } catch (const Exception& e) {
            gelungen = false;
            ASSERT_NE(f.meldung, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
        }
        EXPECT_EQ(gelungen, f.meldung == nullptr);
        EXPECT_TRUE(std::filesystem::is_empty(tmp));
        EXPECT_EQ(felder.dateiname, gelungen ? Text("Beleg-GS-2025-007.pdf") : pfad);
    }
    if (vorher != nullptr) {
        ::setenv("TMPDIR", alt.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace tolvek::test
