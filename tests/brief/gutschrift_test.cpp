// A UBL credit note is laid out as an invoice of the same content, titled as a credit note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

// The invoice and the credit note of the same items on two pages, due 2026-01-31, one item
// with a unit other than C62.
Rechnung zweiseitig(bool gutschrift) {
    Rechnung r = Rechnung::mitposten(40);
    r.nummer = "GS-9";
    r.gutschrift = gutschrift;
    r.faellig = "2026-01-31";
    r.posten[2].menge = "<cbc:InvoicedQuantity unitCode=\"XPP\">3</cbc:InvoicedQuantity>";
    r.posten[3].menge = "<cbc:InvoicedQuantity unitCode=\"C62\">7</cbc:InvoicedQuantity>";
    return r;
}

TEST(Gutschrift, WieDieRechnungMitEigenemTitel) {
    const std::string ordner = scratchordner();
    const Aufzeichnung rechnung =
        rendereaufzeichnung(schreibe(ordner, "rechnung.xml", zweiseitig(false).xml()));
    const Aufzeichnung gutschrift =
        rendereaufzeichnung(schreibe(ordner, "gutschrift.xml", zweiseitig(true).xml()));
    ASSERT_GE(gutschrift.seiten(), 2);
    EXPECT_EQ(gutschrift.seiten(), rechnung.seiten());

    // Title and continuation header are the only differences: lines, quantities and the due
    // date read from the credit note's own elements give the invoice's rows.
    std::vector<std::string> erwartet;
    for (std::string z : sichtbar(rechnung)) {
        if ((z.starts_with("1 20 ") && z.ends_with(" 14 Rechnung  GS-9")) ||
            z.ends_with(" 80 5 8 Rechnung GS-9")) {
            z.replace(z.find("Rechnung"), 8, "Gutschrift");
        }
        erwartet.push_back(z);
    }
    EXPECT_EQ(sichtbar(gutschrift), erwartet);
    // And the credit note's two pages as a whole, so a shift both kinds share is seen too.
    EXPECT_TRUE(stimmtmitgolden("layout/gutschrift-zweiseitig.placements", gutschrift.protokoll()));

    EXPECT_EQ(finde(gutschrift, "Gutschrift  GS-9").seite, 1);
    EXPECT_EQ(finde(gutschrift, "Gutschrift GS-9").seite, 2);
    EXPECT_FALSE(enthaelt(gutschrift, "Rechnung  GS-9"));
    EXPECT_FALSE(enthaelt(gutschrift, "Rechnung GS-9"));
    EXPECT_TRUE(enthaelt(gutschrift, "31.01.2026"));
    EXPECT_TRUE(enthaelt(gutschrift, "Artikel 40"));
    // The credited quantities in the quantity column, whatever their unit.
    std::vector<Text> mengen;
    for (const Platzierung& p : gutschrift.platzierungen()) {
        if (p.x == 110 && p.seite == 1 && p.text != "Menge") {
            mengen.push_back(p.text);
        }
    }
    ASSERT_GE(mengen.size(), 4U);
    EXPECT_EQ(std::vector<Text>(mengen.begin(), mengen.begin() + 4),
              (std::vector<Text>{"1", "1", "3", "7"}));
}

// Each kind reads only its own elements: an invoice's due date is not taken from payment terms,
// nor a credit note's lines from cac:InvoiceLine.
TEST(Gutschrift, JedeArtLiestIhreEigenenElemente) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(1);
    r.posten[0].name = "Nur in einer InvoiceLine";
    std::string gemischt = r.xml();
    gemischt.replace(gemischt.find("<Invoice "), 8, "<CreditNote ");
    gemischt.replace(gemischt.rfind("</Invoice>"), 10, "</CreditNote>");
    const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "gemischt.xml", gemischt));
    EXPECT_FALSE(enthaelt(a, "Nur in einer InvoiceLine"));
    EXPECT_TRUE(enthaelt(a, "Gutschrift  R-1"));

    Rechnung g = Rechnung::mitposten(1);
    g.gutschrift = true;
    g.faellig = "2026-02-28";
    std::string alsrechnung = g.xml();
    alsrechnung.replace(alsrechnung.find("<CreditNote "), 12, "<Invoice ");
    const Aufzeichnung b = rendereaufzeichnung(schreibe(ordner, "alsrechnung.xml", alsrechnung));
    EXPECT_FALSE(enthaelt(b, "28.02.2026"));
    EXPECT_TRUE(enthaelt(b, "Rechnung  R-1"));
}

// An invoice is titled by its type code on both headers: a corrected invoice (384)
// "Rechnungskorrektur", a self-billed one (389) "Gutschrift"; other codes and none stay
// "Rechnung", and a credit note stays "Gutschrift" whatever its code.
TEST(Gutschrift, TitelNachDerArt) {
    const std::string ordner = scratchordner();
    struct Fall {
        std::string typcode;
        bool gutschrift;
        std::string titel;
    };
    const std::vector<Fall> faelle = {
        {"384", false, "Rechnungskorrektur"}, {"389", false, "Gutschrift"},
        {"380", false, "Rechnung"},           {"381", false, "Rechnung"},
        {"326", false, "Rechnung"},           {"", false, "Rechnung"},
        {"384", true, "Gutschrift"},          {"381", true, "Gutschrift"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typcode + (f.gutschrift ? " credit note" : " invoice"));
        Rechnung r = Rechnung::mitposten(20);
        r.typcode = f.typcode;
        r.gutschrift = f.gutschrift;
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
        ASSERT_EQ(a.seiten(), 2);
        const Platzierung titel = finde(a, f.titel + "  R-1");
        EXPECT_EQ(titel.seite, 1);
        EXPECT_EQ(titel.groesse, 14);
        const Platzierung folgekopf = finde(a, f.titel + " R-1");
        EXPECT_EQ(folgekopf.seite, 2);
        EXPECT_EQ(folgekopf.y, 5);
        for (const char* anderer : {"Rechnung", "Rechnungskorrektur", "Gutschrift"}) {
            if (f.titel != anderer) {
                EXPECT_FALSE(enthaelt(a, std::string(anderer) + "  R-1")) << anderer;
                EXPECT_FALSE(enthaelt(a, std::string(anderer) + " R-1")) << anderer;
            }
        }
    }
}

}  // namespace
}  // namespace tolvek::test
