// A long invoice read one line at a time gives the same business terms, findings in the same
// order, as the whole document parsed at once; whatever the scan of the lines cannot follow
// goes the whole way.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "beleg/stueckweise.h"
#include "beleg/zeilenbereiche.h"
#include "cii/ciizuubl.h"
#include "tests/support/dateien.h"
#include "text/fehler.h"

namespace tolvek {
namespace {

// Every public sample, the CII ones through the conversion, read both ways.
TEST(Stueckweise, JedesBeispielGibtDenselbenBeleg) {
    std::vector<std::string> texte;
    for (const std::string& pfad : test::xmldateien(TOLVEK_UBL_CORPUS)) {
        texte.push_back(test::lies(pfad));
    }
    for (const std::string& pfad : test::xmldateien(TOLVEK_CII_CORPUS)) {
        texte.push_back(cii::ciizuubl(test::lies(pfad)));
    }
    ASSERT_GT(texte.size(), 80u);
    std::size_t stueckweise = 0;
    for (const std::string& text : texte) {
        SCOPED_TRACE(text.substr(0, 300));
        const std::optional<Beleg> b = lesestueckweise(text);
        if (b) {
            ++stueckweise;
            EXPECT_TRUE(*b == lesebeleg(std::string_view(text)));
            EXPECT_FALSE(b->positionen.empty());
        }
    }
    // Every sample has lines and is UTF-8, so none needs the whole way.
    EXPECT_EQ(stueckweise, texte.size());
}

std::string rechnung(const std::string& zeilen, const std::string& vorspann = "") {
    return vorspann + "<Invoice xmlns:cac=\"c\" xmlns:cbc=\"b\">\n<cbc:ID>R-1</cbc:ID>\n" + zeilen +
           "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">1.00"
           "</cbc:PayableAmount></cac:LegalMonetaryTotal>\n</Invoice>\n";
}

const std::string kZeile =
    "<cac:InvoiceLine><cbc:ID>1</cbc:ID><cac:Item><cbc:Name>A</cbc:Name></cac:Item>"
    "</cac:InvoiceLine>";

// The lines the scan finds, as the texts they span; nothing for a text it leaves alone.
std::optional<std::vector<std::string>> gefunden(const std::string& text) {
    const std::optional<Zeilenbereiche> b = zeilenbereiche(text);
    if (!b) {
        return std::nullopt;
    }
    std::vector<std::string> teile;
    for (const Zeilenbereich& z : b->zeilen) {
        teile.push_back(text.substr(z.anfang, z.ende - z.anfang));
    }
    return teile;
}

TEST(Zeilenbereiche, FolgtDemMarkupUndLaesstUnbekanntesAus) {
    using Teile = std::vector<std::string>;
    const std::string spitz =
        "<cac:InvoiceLine note='a > b' x=\"<\"><cbc:ID>2</cbc:ID></cac:InvoiceLine>";
    const std::string unter =
        "<cac:InvoiceLine><cbc:ID>3</cbc:ID><cac:SubInvoiceLine><cbc:ID>3.1</cbc:ID>"
        "</cac:SubInvoiceLine></cac:InvoiceLine>";
    struct Fall {
        const char* name;
        std::string text;
        std::optional<Teile> teile;
    };
    const Fall faelle[] = {
        {"lines in order", rechnung(kZeile + "\n" + spitz), Teile{kZeile, spitz}},
        {"'>' and '<' in quoted values", rechnung(spitz), Teile{spitz}},
        {"sub-lines stay inside their line", rechnung(unter), Teile{unter}},
        {"an empty line element", rechnung("<cac:InvoiceLine/>"), Teile{"<cac:InvoiceLine/>"}},
        {"a comment that names a line", rechnung("<!-- <cac:InvoiceLine> -->" + kZeile),
         Teile{kZeile}},
        {"CDATA that ends a line",
         rechnung("<cbc:Note><![CDATA[</cac:InvoiceLine>]]></cbc:Note>" + kZeile), Teile{kZeile}},
        {"declaration, instruction and DOCTYPE",
         rechnung(kZeile,
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?pi x?>\n"
                  "<!DOCTYPE Invoice [<!ENTITY e \"x\">]>\n"),
         Teile{kZeile}},
        {"UTF-8 byte order mark", rechnung(kZeile, "\xEF\xBB\xBF"), Teile{kZeile}},
        {"a line deeper than the document element's children",
         rechnung("<cac:X>" + kZeile + "</cac:X>"), Teile{}},
        {"a CreditNote's lines are its own",
         "<CreditNote><cac:CreditNoteLine/><cac:InvoiceLine/></CreditNote>",
         Teile{"<cac:CreditNoteLine/>"}},
        {"another encoding declared",
         rechnung(kZeile, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"), std::nullopt},
        {"UTF-16", std::string("\xFF\xFE<\0I\0", 6), std::nullopt},
        {"UTF-16 without a byte order mark", std::string("<\0I\0>\0", 6), std::nullopt},
        {"an envelope around the invoice", "<Umschlag>" + rechnung(kZeile) + "</Umschlag>",
         std::nullopt},
        {"a comment left open", rechnung("<!-- " + kZeile), std::nullopt},
        {"a tag left open", rechnung("<cac:InvoiceLine note=\"x>"), std::nullopt},
        {"an end tag too many", rechnung(kZeile + "</cac:X>"), std::nullopt},
        {"a second document element", rechnung(kZeile) + "<Invoice/>", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(gefunden(f.text), f.teile);
    }
}

// A line that is no well-formed XML on its own sends the document the whole way, which says
// what is wrong with it; one well-formed on its own in a document that is not is caught by
// the rest of the document.
TEST(Stueckweise, WasNichtParstGehtDenGanzenWeg) {
    const std::string kaputtezeile =
        rechnung(kZeile + "<cac:InvoiceLine><cbc:ID>2</cbc:Name></cac:InvoiceLine>");
    EXPECT_FALSE(lesestueckweise(kaputtezeile));
    EXPECT_FALSE(lesestueckweise(rechnung(kZeile + "<cbc:Note>x</cbc:Nota>")));
    EXPECT_FALSE(lesestueckweise(rechnung(kZeile, "<?xml version=\"1.0\" encoding=\"latin1\"?>")));

    // Beyond the size from which lesebeleg reads line by line, a broken line still gets the
    // whole document's message.
    std::string lang;
    while (lang.size() < (std::size_t{9} << 20)) {
        lang += kZeile + "\n";
    }
    const std::string gut = rechnung(lang);
    const Beleg b = lesebeleg(std::string_view(gut));
    EXPECT_EQ(b.positionen.size(), lang.size() / (kZeile.size() + 1));
    EXPECT_EQ(b.positionen.back().name, "A");
    const std::string schlecht = rechnung(lang + "<cac:InvoiceLine><cbc:ID>x</cac:InvoiceLine>");
    try {
        lesebeleg(std::string_view(schlecht));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Die UBL-Rechnung ist", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace tolvek
