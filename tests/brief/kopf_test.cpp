// The first page's header blocks, checked placement by placement on small fixtures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

const std::string kLinie(110, '_');

// voll.xml has every header row, no customer address line, two items (19 % and 7 % written
// "19" and "7.00", the second with a base amount that wins over the net price), a payment note,
// allowance and prepayment 0.00. Its whole page is the golden file layout/voll.placements
// (Windows-1252 after the normalisation, "seite x y groesse text" a line). The same invoice with
// CR LF, with LF alone and on one line gives the same placements.
TEST(Kopf, VollstaendigeRechnungInJederZeilenform) {
    for (const char* datei : {"voll.xml", "voll-lf.xml", "voll-minified.xml"}) {
        SCOPED_TRACE(datei);
        const Aufzeichnung a = rendereaufzeichnung(fixture(std::string("invoices/") + datei));
        EXPECT_TRUE(stimmtmitgolden("layout/voll.placements", a.protokoll()));
        for (const Platzierung& p : a.platzierungen()) {
            EXPECT_EQ(p.schriftart, "Arial");
        }
        EXPECT_EQ(a.seiten(), 1);
        EXPECT_EQ(a.abschluesse(), 1);
        EXPECT_EQ(a.verwerfungen(), 0);
    }
}

TEST(Kopf, LangtextFolgtDemNamen) {
    const Aufzeichnung a = rendereaufzeichnung(fixture("invoices/voll.xml"), true);
    EXPECT_TRUE(stimmtmitgolden("layout/voll-langtext.placements", a.protokoll()));
    // The long text takes the row below the first item's name; the second item moves down.
    const Platzierung langtext = finde(a, "Langtext eins");
    EXPECT_EQ(langtext.x, 50);
    EXPECT_EQ(langtext.y, 114);
    EXPECT_EQ(finde(a, "Buch").y, 124);
}

// Rows marked "if present" vanish without advancing; the letterhead and the footer print
// their labels with empty values; absent dates show ".."; absent allowance and prepayment are
// not the text 0.00 but a label with an empty value.
TEST(Kopf, FehlendeWerte) {
    const Aufzeichnung a = rendereaufzeichnung(fixture("invoices/karg.xml"));
    EXPECT_TRUE(stimmtmitgolden("layout/karg.placements", a.protokoll()));
    // The empty pass places its eight empty texts on the row below the header rule.
    int leer = 0;
    for (const Platzierung& p : a.platzierungen()) {
        if (p.text.empty() && p.y == 109) {
            ++leer;
        }
    }
    EXPECT_EQ(leer, 8);
}

// With a customer address line the customer rows take one row more and the table moves down.
TEST(Kopf, KundeMitAdresszeile) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(1);
    r.kundenadresszeile = true;
    const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
    const std::vector<std::pair<std::string, int>> zeilen = {
        {"Kunde KG", 56},     {"Abteilung Einkauf", 61}, {"Platz 2", 66},
        {"54290 Trier", 71},  {"Rechnung  R-1", 91},     {"Pos", 106},
        {"Gesamtpreis", 106}, {"Artikel 1", 114},
    };
    for (const auto& [text, y] : zeilen) {
        SCOPED_TRACE(text);
        EXPECT_EQ(finde(a, text).y, y);
    }
    std::vector<int> linien;
    for (const Platzierung& p : aufseite(a, 1)) {
        if (p.text == kLinie && p.y < 200) {
            linien.push_back(p.y);
        }
    }
    // Upper and lower header rule, then the closing rule after the item and the empty pass.
    EXPECT_EQ(linien, (std::vector<int>{101, 109, 129}));
}

// The customer number is found whatever attributes its element carries; the text
// schemeID="0002" is removed first, as always.
TEST(Kopf, Kundennummer) {
    const std::string ordner = scratchordner();
    const std::string vorlage = lies(fixture("invoices/voll-lf.xml"));
    const std::string original = "<cbc:ID schemeID=\"0002\">K-100</cbc:ID>";
    ASSERT_NE(vorlage.find(original), std::string::npos);
    struct Fall {
        const char* name;
        std::string element;
        std::string wert;  // empty: the row is left out
    };
    const std::vector<Fall> faelle = {
        {"scheme 0002", original, "K-100"},
        {"other scheme", "<cbc:ID schemeID=\"0088\">4000001</cbc:ID>", "4000001"},
        {"no attribute", "<cbc:ID>K-7</cbc:ID>", "K-7"},
        {"empty", "<cbc:ID></cbc:ID>", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string xml = vorlage;
        xml.replace(xml.find(original), original.size(), f.element);
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", xml));
        if (f.wert.empty()) {
            EXPECT_FALSE(enthaelt(a, "Kundennummer:"));
            EXPECT_EQ(finde(a, "Bestellnummer:").y, 20);  // the next row moves up
        } else {
            EXPECT_EQ(finde(a, "Kundennummer:").y, 20);
            const Platzierung w = finde(a, f.wert);
            EXPECT_EQ(w.x, 155);
            EXPECT_EQ(w.y, 20);
        }
    }
}

// The UST-ID and Steuernummer rows and the footer take each number from the tax scheme that
// names it, in whatever order the invoice lists them; only schemes that name none go by
// position.
TEST(Kopf, SteuerkennungenNachSchema) {
    const std::string ordner = scratchordner();
    auto schema = [](const std::string& kennung, const std::string& art) {
        return "<cac:PartyTaxScheme>\n<cbc:CompanyID>" + kennung + "</cbc:CompanyID>\n" +
               (art == "-" ? ""
                           : "<cac:TaxScheme>\n<cbc:ID>" + art + "</cbc:ID>\n</cac:TaxScheme>\n") +
               "</cac:PartyTaxScheme>\n";
    };
    struct Fall {
        const char* name;
        std::string schemata;
        std::string ustid;  // empty: the row is left out
        std::string steuernummer;
    };
    const std::vector<Fall> faelle = {
        {"VAT first", schema("DE123456789", "VAT") + schema("214/5678/9012", "FC"), "DE123456789",
         "214/5678/9012"},
        {"tax number first", schema("214/5678/9012", "FC") + schema("DE123456789", "VAT"),
         "DE123456789", "214/5678/9012"},
        {"no scheme named: by position", schema("A-1", "-") + schema("B-2", "-"), "A-1", "B-2"},
        {"empty scheme ids name nothing", schema("A-1", "") + schema("B-2", ""), "A-1", "B-2"},
        {"an unnamed one is the first other", schema("214/5678/9012", "-") + schema("DE1", "VAT"),
         "DE1", "214/5678/9012"},
        {"a tax number alone", schema("214/5678/9012", "FC"), "", "214/5678/9012"},
        {"a VAT identifier alone", schema("DE1", "VAT"), "DE1", ""},
        {"one unnamed alone: the first position", schema("214/5678/9012", "-"), "214/5678/9012",
         ""},
        {"three schemes", schema("1", "FC") + schema("DE1", "VAT") + schema("2", "LOC"), "DE1",
         "1"},
        {"none", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(1);
        r.steuerschemata = f.schemata;
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
        for (const auto& [label, wert] :
             {std::pair{"UST-ID:", f.ustid}, std::pair{"Steuernummer:", f.steuernummer}}) {
            SCOPED_TRACE(label);
            EXPECT_EQ(enthaelt(a, label), !wert.empty());
            if (!wert.empty()) {
                const Platzierung l = finde(a, label);
                bool daneben = false;
                for (const Platzierung& p : a.platzierungen()) {
                    daneben = daneben || (p.x == 155 && p.y == l.y && p.text == wert);
                }
                EXPECT_TRUE(daneben) << wert << " not beside " << label;
            }
            EXPECT_EQ(finde(a, label + std::string(" ") + wert).y, label[0] == 'U' ? 275 : 280);
        }
    }
}

}  // namespace
}  // namespace tolvek::test
