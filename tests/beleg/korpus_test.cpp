// Every public sample reads: the UBL files as they are, the CII files through the conversion.
// The number, the payable amount and the line count are compared with the file's own text,
// found by plain search, not by the reader's way of walking the tree.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "beleg/lesebeleg.h"
#include "cii/ciizuubl.h"
#include "tests/beleg/ausgabe.h"
#include "tests/support/dateien.h"

namespace tolvek {
namespace {

// The text of the first element that starts with offen ("<cbc:ID" or "<cbc:ID>") at or after
// ab, up to its end tag.
std::string erstertext(const std::string& xml, const std::string& offen, const std::string& zu,
                       std::size_t ab = 0) {
    const std::size_t a = xml.find(offen, ab);
    if (a == std::string::npos) {
        return "(fehlt)";
    }
    const std::size_t inhalt = xml.find('>', a) + 1;
    return xml.substr(inhalt, xml.find(zu, inhalt) - inhalt);
}

std::size_t zaehle(const std::string& xml, std::string_view was) {
    std::size_t n = 0;
    for (std::size_t i = xml.find(was); i != std::string::npos; i = xml.find(was, i + 1)) {
        ++n;
    }
    return n;
}

// What every sample must give: a payable amount that is a number, no finding, and every
// embedded PDF decoded into a PDF.
void pruefegemeinsam(const Beleg& b) {
    ASSERT_TRUE(b.summen.zahlbetrag.has_value());
    EXPECT_TRUE(b.summen.zahlbetrag->wert.has_value()) << b.summen.zahlbetrag->text;
    EXPECT_TRUE(b.hinweise.empty()) << ::testing::PrintToString(b.hinweise);
    for (const Anhang& a : b.anhaenge) {
        if (a.eingebettet && a.mime == "application/pdf") {
            ASSERT_TRUE(a.inhalt.has_value()) << a.kennung;
            EXPECT_EQ(a.inhalt->substr(0, 5), "%PDF-") << a.kennung;
        }
    }
}

TEST(Korpus, JedeUblRechnungLiestSich) {
    const auto dateien = test::xmldateien(TOLVEK_UBL_CORPUS);
    ASSERT_FALSE(dateien.empty());
    std::size_t eingebettet = 0;
    for (const std::string& pfad : dateien) {
        SCOPED_TRACE(pfad);
        const std::string xml = test::lies(pfad);
        const Beleg b = lesebeleg(xml);
        EXPECT_FALSE(b.gutschrift);
        // The document's ID is the first cbc:ID: every aggregate comes after it.
        EXPECT_EQ(b.nummer, erstertext(xml, "<cbc:ID>", "</cbc:ID>"));
        EXPECT_EQ(b.summen.zahlbetrag->text,
                  erstertext(xml, "<cbc:PayableAmount", "</cbc:PayableAmount>"));
        EXPECT_EQ(b.positionen.size(), zaehle(xml, "<cac:InvoiceLine>"));
        pruefegemeinsam(b);
        for (const Anhang& a : b.anhaenge) {
            if (a.inhalt && !a.inhalt->empty()) {
                ++eingebettet;
            }
        }
    }
    // The samples carry real attachments, so the decoder has met real base64.
    EXPECT_GT(eingebettet, 0U);
}

TEST(Korpus, UnterpositionenStehenUnterIhrerPosition) {
    // 04.01a nests sub-lines: all of them are read, under the lines they belong to.
    const std::string xml = test::lies(std::string(TOLVEK_UBL_CORPUS) + "/04.01a-INVOICE_ubl.xml");
    const Beleg b = lesebeleg(xml);
    std::size_t unter = 0;
    std::vector<const Position*> offen;
    for (const Position& p : b.positionen) {
        offen.push_back(&p);
    }
    while (!offen.empty()) {
        const Position* p = offen.back();
        offen.pop_back();
        for (const Position& u : p->unterpositionen) {
            ++unter;
            offen.push_back(&u);
        }
    }
    EXPECT_EQ(unter, zaehle(xml, "<cac:SubInvoiceLine>"));
    EXPECT_GT(unter, 0U);
}

TEST(Korpus, JedeCiiRechnungLiestSichNachDerUmwandlung) {
    const auto dateien = test::xmldateien(TOLVEK_CII_CORPUS);
    ASSERT_FALSE(dateien.empty());
    for (const std::string& pfad : dateien) {
        SCOPED_TRACE(pfad);
        const std::string cii = test::lies(pfad);
        const Beleg b = lesebeleg(cii::ciizuubl(cii));
        const std::size_t dokument = cii.find("<rsm:ExchangedDocument>");
        ASSERT_NE(dokument, std::string::npos);
        EXPECT_EQ(b.nummer, erstertext(cii, "<ram:ID>", "</ram:ID>", dokument));
        EXPECT_EQ(b.gutschrift,
                  erstertext(cii, "<ram:TypeCode>", "</ram:TypeCode>", dokument) == "381");
        EXPECT_EQ(b.summen.zahlbetrag->text,
                  erstertext(cii, "<ram:DuePayableAmount", "</ram:DuePayableAmount>"));
        EXPECT_EQ(b.positionen.size(), zaehle(cii, "<ram:IncludedSupplyChainTradeLineItem>"));
        pruefegemeinsam(b);
    }
}

// A CII credit note's due date comes over in the payment terms, where the conversion puts it
// and where the letter finds it too.
TEST(Korpus, GutschriftAusCiiHatIhreFaelligkeit) {
    const Beleg b = lesebeleg(cii::ciizuubl(test::lies(test::fixture("cii/gutschrift.xml"))));
    EXPECT_TRUE(b.gutschrift);
    EXPECT_EQ(b.faellig, "2025-03-24");
}

}  // namespace
}  // namespace tolvek
