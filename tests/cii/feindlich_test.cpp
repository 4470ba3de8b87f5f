// Hostile CII: nothing outside the file is ever loaded, and deep or huge documents end in a
// clear error or a render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "layout/renderlauf.h"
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
