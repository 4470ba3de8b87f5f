// The render run as a whole: the PDF's name and folder, the main window's fields, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brief/steuersatz.h"
#include "lauf/belegname.h"
#include "lauf/belegvergabe.h"
#include "lauf/renderlauf.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

TEST(Belegname, UnerlaubteZeichenWerdenUnterstriche) {
    struct Fall {
        Text nummer;
        Text name;
    };
    const std::vector<Fall> faelle = {
        {"RE/2024/001", "Beleg-RE_2024_001.pdf"},
        {"a\\b:c*d?e\"f<g>h|i", "Beleg-a_b_c_d_e_f_g_h_i.pdf"},
        {Text("A\x01"
              "B\tC\x1F"
              "D\x7F",
              8),
         "Beleg-A_B_C_D\x7F.pdf"},
        {"R-4711 (Kopie).2", "Beleg-R-4711 (Kopie).2.pdf"},
        {"M\xC3\xBCller", "Beleg-M\xC3\xBCller.pdf"},
        {"..", "Beleg-...pdf"},
        {"", "Beleg-.pdf"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(belegname(f.nummer), f.name);
    }
}

TEST(Belegname, OrdnerDerERechnung) {
    const Text hier = std::filesystem::current_path().native();
    EXPECT_EQ(belegpfad("/a/b/r.xml", "B.pdf"), "/a/b/B.pdf");
    EXPECT_EQ(belegpfad("/r.xml", "B.pdf"), "/B.pdf");
    EXPECT_EQ(belegpfad("unter/r.xml", "B.pdf"), "unter/B.pdf");
    EXPECT_EQ(belegpfad("r.xml", "B.pdf"), hier + "/B.pdf");
}

TEST(Steuersatz, PasstNachWert) {
    struct Fall {
        Text satz;
        bool passt19;
    };
    const std::vector<Fall> faelle = {
        {"19", true},     {"19,", true},    {"19,0", true},  {"19,00", true},
        {"19,000", true}, {"19,01", false}, {"19,5", false}, {"190", false},
        {"019", false},   {"+19", false},   {" 19", false},  {"19 ", false},
        {"19.00", false}, {"1", false},     {"", false},     {"19,0x", false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(satzpasst(f.satz, "19"), f.passt19) << "'" << f.satz << "'";
    }
    EXPECT_TRUE(satzpasst("0", "0"));
    EXPECT_TRUE(satzpasst("0,00", "0"));
    EXPECT_FALSE(satzpasst("00", "0"));
    EXPECT_FALSE(satzpasst("7", "0"));
    EXPECT_TRUE(satzpasst("7,000", "7"));
    EXPECT_FALSE(satzpasst("70", "7"));
}

TEST(Renderlauf, PdfNebenDerERechnung) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(2);
    r.nummer = "RE/2024/001";
    const Text pfad = schreibe(ordner, "rechnung.xml", r.xml());
    Aufzeichnung a;
    Hauptfelder felder;
    felder.blocknr = 7;
    felder.wertnr = 3;
    const Text pdf = rendere(felder, pfad, false, a).pdf;
    EXPECT_EQ(pdf, ordner + "/Beleg-RE_2024_001.pdf");
    EXPECT_EQ(a.pdfpfad(), pdf);
    EXPECT_EQ(felder.dateiname, "Beleg-RE_2024_001.pdf");
    EXPECT_EQ(felder.blocknr, 1);  // the totals set it back
    EXPECT_EQ(felder.wertnr, 1);
    EXPECT_EQ(a.abschluesse(), 1);
    EXPECT_EQ(a.verwerfungen(), 0);
    // The title and the continuation header show the number as read.
    EXPECT_TRUE(enthaelt(a, "Rechnung  RE/2024/001"));
}

// An e-invoice saved under the name its PDF gets is never replaced by it: the PDF gets the
// next numbered name, in the window (no vergabe) as in tolvek-render, also when the e-invoice
// is reached through a link or a second hard link.
TEST(Renderlauf, PdfErsetztNieSeineERechnung) {
    const std::string ordner = scratchordner();
    const Text pfad = schreibe(ordner, "Beleg-R-1.pdf", Rechnung::mitposten(1).xml());
    namespace fs = std::filesystem;
    fs::create_symlink(pfad, ordner + "/link.xml");
    fs::create_hard_link(pfad, ordner + "/Beleg-R-1 (2).pdf");
    for (const Text& eingabe : {pfad, ordner + "/link.xml"}) {
        SCOPED_TRACE(eingabe);
        for (bool mitvergabe : {false, true}) {
            Belegvergabe vergabe;
            Aufzeichnung a;
            Hauptfelder felder;
            const Text pdf =
                rendere(felder, eingabe, false, a, mitvergabe ? &vergabe : nullptr).pdf;
            EXPECT_EQ(pdf, ordner + "/Beleg-R-1 (3).pdf");
            EXPECT_EQ(felder.dateiname, "Beleg-R-1 (3).pdf");
        }
    }
    // Another file of that name is the PDF's to replace, as before.
    const Text anders = schreibe(ordner, "r.xml", Rechnung::mitposten(1).xml());
    Aufzeichnung a;
    Hauptfelder felder;
    EXPECT_EQ(rendere(felder, anders, false, a).pdf, ordner + "/Beleg-R-1.pdf");
}

// A very long text whose lines the letter's search would copy is read for its business terms
// first and then searched in its own bytes: the run gives what it gives without what made it
// need the copy, a comment (with a tag the letter would otherwise read) and CR LF line ends.
TEST(Renderlauf, SehrLangerTextWirdAnOrtGelesen) {
    const std::string ordner = scratchordner();
    const Text xml = Rechnung::mitposten(3).xml();
    const std::size_t wurzel = xml.find('>', xml.find("<Invoice")) + 1;
    ASSERT_NE(wurzel, 0U);
    Text lang = xml.substr(0, wurzel) + "\r\n<!-- <cbc:ID>FALSCH</cbc:ID>\r\n" +
                Text(std::size_t{65} << 20, 'x') + "-->\r\n";
    for (std::size_t i = wurzel; i < xml.size(); ++i) {
        if (xml[i] == '\n') {
            lang += '\r';
        }
        lang += xml[i];
    }
    const Text ohne = schreibe(ordner, "ohne.xml", xml);
    const Text mit = schreibe(ordner, "mit.xml", lang);
    Text().swap(lang);

    Aufzeichnung a;
    Aufzeichnung b;
    Hauptfelder fa;
    Hauptfelder fb;
    const Renderergebnis erwartet = rendere(fa, ohne, false, a);
    const Renderergebnis ergebnis = rendere(fb, mit, false, b);
    EXPECT_EQ(b.platzierungen(), a.platzierungen());
    EXPECT_EQ(b.fuellungen(), a.fuellungen());
    ASSERT_TRUE(ergebnis.beleg);
    EXPECT_EQ(ergebnis.beleg, erwartet.beleg);
    EXPECT_EQ(ergebnis.befunde, erwartet.befunde);
    EXPECT_TRUE(enthaelt(b, "Artikel 3"));
    EXPECT_FALSE(enthaelt(b, "FALSCH"));
}

TEST(Renderlauf, FehlendeDateiOeffnetNichts) {
    const std::string ordner = scratchordner();
    const Text pfad = ordner + "/fehlt.xml";
    Aufzeichnung a;
    Hauptfelder felder;
    try {
        rendere(felder, pfad, false, a);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    EXPECT_TRUE(a.platzierungen().empty());
    EXPECT_EQ(felder.dateiname, pfad);
    EXPECT_EQ(a.abschluesse(), 0);
}

// An amount that does not parse, or whose sum with the amounts before it is no longer finite,
// ends the run after the item's row; the totals are not placed, nothing is completed, and the
// output is discarded.
TEST(Renderlauf, BetragOhneZahl) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        Text betrag;
        Text meldung;
        Text erster = "10.00";  // the first item's amount
    };
    const std::vector<Fall> faelle = {
        {"two full stops", "1.234.56", "'1,234,56' ist kein g\xC3\xBCltiger Gleitkommawert"},
        {"empty", "", "'' ist kein g\xC3\xBCltiger Gleitkommawert"},
        {"the net sum overflows", "1.5E308", "'1,5E308' ist kein g\xC3\xBCltiger Gleitkommawert",
         "1.5E308"},
        {"the net sum overflows downwards", "-1.5E308",
         "'-1,5E308' ist kein g\xC3\xBCltiger Gleitkommawert", "-1.5E308"},
        {"the VAT of one amount overflows", "1.7E308",
         "'1,7E308' ist kein g\xC3\xBCltiger Gleitkommawert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(2);
        r.posten[0].betrag = f.erster;
        r.posten[1].betrag = f.betrag;
        const Text pfad = schreibe(ordner, "r.xml", r.xml());
        Aufzeichnung a;
        Hauptfelder felder;
        try {
            rendere(felder, pfad, false, a);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(Text(e.what()), f.meldung);
        }
        EXPECT_TRUE(enthaelt(a, "Artikel 1"));  // the row of the failing item is placed
        EXPECT_FALSE(enthaelt(a, "Nettosumme"));
        EXPECT_EQ(a.abschluesse(), 0);
        EXPECT_EQ(a.verwerfungen(), 1);
        EXPECT_EQ(felder.dateiname, pfad);
    }
}

}  // namespace
}  // namespace tolvek::test
