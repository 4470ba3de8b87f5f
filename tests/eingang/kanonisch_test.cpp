// UBL in any spelling reads as the letter reads cbc: and cac:; a document already written that
// way is read byte for byte as it is.
#include "eingang/kanonisch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eingang/eingang.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek::test {
namespace {

const std::string kBasis(kUblBasis);
const std::string kAggregat(kUblAggregat);

std::string ersetzt(std::string s, const std::string& alt, const std::string& neu) {
    for (std::size_t p = s.find(alt); p != std::string::npos; p = s.find(alt, p + neu.size())) {
        s.replace(p, alt.size(), neu);
    }
    return s;
}

// The same invoice with other prefixes for the basic and the aggregate components (written
// as cbc and cac, or as zb and za): the declarations on the root name them.
std::string mitpraefixen(const std::string& xml, const std::string& b, const std::string& a) {
    const bool zurueck = xml.find("xmlns:zb=") != std::string::npos;
    const std::string alt_b = zurueck ? "zb" : "cbc";
    const std::string alt_a = zurueck ? "za" : "cac";
    std::string s = ersetzt(xml, "xmlns:" + alt_b + "=", "xmlns:" + b + "=");
    s = ersetzt(s, "xmlns:" + alt_a + "=", "xmlns:" + a + "=");
    s = ersetzt(ersetzt(s, "<" + alt_b + ":", "<" + b + ":"), "</" + alt_b + ":", "</" + b + ":");
    return ersetzt(ersetzt(s, "<" + alt_a + ":", "<" + a + ":"), "</" + alt_a + ":",
                   "</" + a + ":");
}

// Every component without a prefix, in a default namespace declared on each start tag.
std::string mitstandardnamensraum(const std::string& xml) {
    std::string s;
    for (std::size_t i = 0; i < xml.size();) {
        const bool basis = xml.compare(i, 5, "<cbc:") == 0;
        if (basis || xml.compare(i, 5, "<cac:") == 0) {
            std::size_t ende = i + 5;
            while (ende < xml.size() && xml[ende] != '>' && xml[ende] != ' ') {
                ++ende;
            }
            s += "<" + xml.substr(i + 5, ende - i - 5) + " xmlns=\"" +
                 (basis ? kBasis : kAggregat) + "\"";
            i = ende;
        } else if (xml.compare(i, 6, "</cbc:") == 0 || xml.compare(i, 6, "</cac:") == 0) {
            s += "</";
            i += 6;
        } else {
            s += xml[i++];
        }
    }
    return s;
}

struct Schreibweise {
    const char* name;
    std::string xml;
};

std::vector<Schreibweise> schreibweisen(const std::string& xml) {
    return {
        {"prefixes ns: and n2:", mitpraefixen(xml, "ns", "n2")},
        {"the prefixes swapped", mitpraefixen(mitpraefixen(xml, "zb", "za"), "cac", "cbc")},
        {"a default namespace on every component", mitstandardnamensraum(xml)},
        {"attributes in single quotes", ersetzt(xml, "currencyID=\"EUR\"", "currencyID='EUR'")},
        {"a blank after =", ersetzt(xml, "currencyID=\"EUR\"", "currencyID= \"EUR\"")},
        {"blanks around = over a line end", ersetzt(xml, " currencyID=\"", " currencyID\n  =  \"")},
        {"inside an envelope with other prefixes",
         "<?xml version=\"1.0\"?>\n<sh:StandardBusinessDocument xmlns:sh=\"urn:sbdh\">"
         "<sh:StandardBusinessDocumentHeader><sh:HeaderVersion>1.0</sh:HeaderVersion>"
         "</sh:StandardBusinessDocumentHeader>\n" +
             mitpraefixen(xml.substr(xml.find("<Invoice")), "b", "a") +
             "</sh:StandardBusinessDocument>\n"},
    };
}

// The visible placements of the e-invoice's letter.
std::vector<std::string> seiten(const std::string& ordner, const std::string& xml) {
    static int n = 0;
    return sichtbar(rendereaufzeichnung(schreibe(ordner, std::to_string(++n) + ".xml", xml)));
}

TEST(Kanonisch, JedeSchreibweiseGibtDieSeitenDesOriginals) {
    const std::string ordner = scratchordner();
    for (const char* fixturname : {"invoices/voll.xml", "invoices/karg.xml"}) {
        SCOPED_TRACE(fixturname);
        const std::string original = lies(fixture(fixturname));
        ASSERT_TRUE(istkanonisch(original));
        const std::vector<std::string> erwartet = seiten(ordner, original);
        ASSERT_FALSE(erwartet.empty());
        for (const Schreibweise& s : schreibweisen(original)) {
            SCOPED_TRACE(s.name);
            EXPECT_FALSE(istkanonisch(s.xml));
            EXPECT_TRUE(istkanonisch(kanonisch(s.xml)));
            EXPECT_EQ(seiten(ordner, s.xml), erwartet);
        }
    }
}

// The rewrite keeps every value as it was, the ones with markup characters too.
TEST(Kanonisch, WerteBleibenWieSieSind) {
    const std::string ubl =
        "<Invoice xmlns='urn:oasis:names:specification:ubl:schema:xsd:Invoice-2' "
        "xmlns:b='" +
        kBasis + "' xmlns:a='" + kAggregat +
        "' xmlns:x='urn:x'>"
        "<b:ID>A&amp;B &lt;1&gt;</b:ID><b:Note></b:Note><b:Note/>"
        "<a:LegalMonetaryTotal><b:PayableAmount currencyID = 'E\"R'>1.5</b:PayableAmount>"
        "</a:LegalMonetaryTotal><x:Fremd x:art='1'>frei</x:Fremd></Invoice>";
    EXPECT_FALSE(istkanonisch(ubl));
    const Text k = kanonisch(ubl);
    EXPECT_NE(k.find("\r\n  <cbc:ID>A&amp;B &lt;1&gt;</cbc:ID>\r\n"), Text::npos) << k;
    EXPECT_NE(k.find("  <cbc:Note></cbc:Note>\r\n  <cbc:Note></cbc:Note>\r\n"), Text::npos) << k;
    EXPECT_NE(k.find("<cac:LegalMonetaryTotal>\r\n    <cbc:PayableAmount "
                     "currencyID=\"E&quot;R\">1.5</cbc:PayableAmount>\r\n"),
              Text::npos)
        << k;
    EXPECT_NE(k.find("<ns1:Fremd ns1:art=\"1\">frei</ns1:Fremd>"), Text::npos) << k;
    EXPECT_NE(k.find("xmlns:ns1=\"urn:x\""), Text::npos) << k;
}

// What the letter could already read stays byte for byte, so no page of the corpus changes.
TEST(Kanonisch, DerKorpusBleibtWieErIst) {
    const std::vector<std::string> dateien = xmldateien(TOLVEK_UBL_CORPUS);
    ASSERT_FALSE(dateien.empty());
    for (const std::string& datei : dateien) {
        SCOPED_TRACE(datei);
        EXPECT_TRUE(istkanonisch(lies(datei)));
        EXPECT_EQ(eingangaus(liesdatei(datei)).ubl, lies(datei));
    }
}

// Markup the scan cannot follow is no reason to rewrite, and a document that is no XML is
// read as it is, as the letter always read it.
TEST(Kanonisch, UnlesbaresBleibtWieEsIst) {
    for (const std::string s : {"<Invoice><cbc:ID>1</cbc:ID", "<Invoice><cbc:ID a='1",
                                "<Invoice><!-- <cbc:ID a='1'>", "<Invoice><cbc:ID a=1>"}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(istkanonisch(s));
    }
    Tempordner ordner;
    const std::string kaputt = "<Invoice xmlns:b='" + kBasis + "'><b:ID>1</b:ID>";
    EXPECT_FALSE(istkanonisch(kaputt));
    EXPECT_THROW(kanonisch(kaputt), Exception);
    EXPECT_EQ(eingangaus(liesdatei(ordner.schreibe("kaputt.xml", kaputt))).ubl, kaputt);
}

// Thousands of declarations on one element cost one lookup each, not one per element.
TEST(Kanonisch, VieleDeklarationen) {
    std::string ubl = "<Invoice";
    for (int i = 0; i < 20000; ++i) {
        ubl += " xmlns:p" + std::to_string(i) + "='urn:p" + std::to_string(i) + "'";
    }
    ubl += " xmlns:b='" + kBasis + "'>";
    for (int i = 0; i < 20000; ++i) {
        ubl += "<b:Note>" + std::to_string(i) + "</b:Note>";
    }
    ubl += "</Invoice>";
    EXPECT_FALSE(istkanonisch(ubl));
    EXPECT_NE(kanonisch(ubl).find("<cbc:Note>19999</cbc:Note>"), Text::npos);
}

}  // namespace
}  // namespace tolvek::test
