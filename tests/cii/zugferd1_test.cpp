// ZUGFeRD 1.0 into UBL: the XML of the public hybrid PDFs, every CII sample rewritten in the
// names and namespaces of 1.0 against its own conversion, what only 1.0 has, and the errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "cii/zugferd1zuubl.h"
#include "pdf/eingebettet.h"
#include "tests/cii/hilfen.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

using cii::zugferd1zuubl;

// Every form of a tag of that name: opening (plain or with attributes), closing, empty.
void umbenenne(std::string& xml, const std::string& alt, const std::string& neu) {
    for (const char* ende : {">", " ", "/>", "\n", "\r"}) {
        for (const char* anfang : {"<", "</"}) {
            const std::string a = anfang + alt + ende;
            const std::string n = anfang + neu + ende;
            for (std::size_t p = xml.find(a); p != std::string::npos;
                 p = xml.find(a, p + n.size())) {
                xml.replace(p, a.size(), n);
            }
        }
    }
}

void ersetzealle(std::string& s, const std::string& alt, const std::string& neu) {
    for (std::size_t p = s.find(alt); p != std::string::npos; p = s.find(alt, p + neu.size())) {
        s.replace(p, alt.size(), neu);
    }
}

// 1.0 has no qualified data types: the dates of referenced invoices go, in both forms.
std::string ohneqdt(std::string xml) {
    const std::string auf = "<ram:FormattedIssueDateTime>";
    const std::string zu = "</ram:FormattedIssueDateTime>";
    for (std::size_t p = xml.find(auf); p != std::string::npos; p = xml.find(auf, p)) {
        const std::size_t e = xml.find(zu, p);
        xml.erase(p, e + zu.size() - p);
    }
    return xml;
}

// A CII document written as ZUGFeRD 1.0 names it: its namespaces, its names for the parts of
// the document and of a line, its rate, totals and document identifiers.
std::string alszugferd1(std::string xml) {
    ersetzealle(xml, "\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\"",
                "\"urn:ferd:CrossIndustryDocument:invoice:1p0\"");
    ersetzealle(
        xml,
        "\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\"",
        "\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12\"");
    ersetzealle(xml, "\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\"",
                "\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15\"");
    const std::vector<std::pair<std::string, std::string>> namen = {
        {"rsm:CrossIndustryInvoice", "rsm:CrossIndustryDocument"},
        {"rsm:ExchangedDocumentContext", "rsm:SpecifiedExchangedDocumentContext"},
        {"rsm:ExchangedDocument", "rsm:HeaderExchangedDocument"},
        {"rsm:SupplyChainTradeTransaction", "rsm:SpecifiedSupplyChainTradeTransaction"},
        {"ram:ApplicableHeaderTradeAgreement", "ram:ApplicableSupplyChainTradeAgreement"},
        {"ram:ApplicableHeaderTradeDelivery", "ram:ApplicableSupplyChainTradeDelivery"},
        {"ram:ApplicableHeaderTradeSettlement", "ram:ApplicableSupplyChainTradeSettlement"},
        {"ram:SpecifiedLineTradeAgreement", "ram:SpecifiedSupplyChainTradeAgreement"},
        {"ram:SpecifiedLineTradeDelivery", "ram:SpecifiedSupplyChainTradeDelivery"},
        {"ram:SpecifiedLineTradeSettlement", "ram:SpecifiedSupplyChainTradeSettlement"},
        {"ram:SpecifiedTradeSettlementHeaderMonetarySummation",
         "ram:SpecifiedTradeSettlementMonetarySummation"},
        {"ram:SpecifiedTradeSettlementLineMonetarySummation",
         "ram:SpecifiedTradeSettlementMonetarySummation"},
        {"ram:RateApplicablePercent", "ram:ApplicablePercent"},
        {"ram:IssuerAssignedID", "ram:ID"},
    };
    for (const auto& [alt, neu] : namen) {
        umbenenne(xml, alt, neu);
    }
    return xml;
}

// Each CII sample and the credit note, written as 1.0, converts to the very UBL its CII form
// does: the same parts read the same values through the paths of 1.0.
TEST(Zugferd1, JederCiiZwillingGleich) {
    for (const std::string& quelle : ciiquellen()) {
        SCOPED_TRACE(quelle);
        const std::string cii = ohneqdt(lies(quelle));
        const std::string alt = alszugferd1(cii);
        ASSERT_EQ(alt.find("ram:RateApplicablePercent"), std::string::npos);
        ASSERT_EQ(alt.find("CrossIndustryInvoice"), std::string::npos);
        EXPECT_EQ(zugferd1zuubl(alt), cii::ciizuubl(cii));
    }
}

// The hybrid PDFs of ZUGFeRD 1.0: their XML as the PDF holds it converts into a valid UBL
// Invoice with the number, lines and payable amount the PDF's pages show. The early draft
// among them has no CrossIndustryDocument and is refused.
TEST(Zugferd1, KorpusPdfs) {
    struct Fall {
        const char* pdf;
        const char* nummer;  // nullptr: refused
        std::size_t zeilen;
        const char* zahlbetrag;
    };
    const std::vector<Fall> faelle = {
        {"v1-correct-MustangGnuaccountingBeispielRE-20150613_503.pdf", "RE-20150613/503", 3,
         "571.04"},
        {"v1-correct-MustangGnuaccountingBeispielRE-20170509_505.pdf", "RE-20170509/505", 3,
         "571.04"},
        {"v1-correct-MustangGnuaccountingBeispielRE-20140519_499.pdf", nullptr, 0, ""},
    };
    const Tempordner ordner;
    std::vector<std::string> geschrieben;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pdf);
        const EingebetteteRechnung r =
            eingebetteterechnung(lies(std::string(TOLVEK_PDF_CORPUS) + "/" + f.pdf), 64 << 20);
        if (f.nummer == nullptr) {
            try {
                zugferd1zuubl(r.inhalt);
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(),
                             "Die Datei enth\xC3\xA4lt keine ZUGFeRD-1.0-Rechnung "
                             "(rsm:CrossIndustryDocument).");
            }
            continue;
        }
        const std::string ubl = zugferd1zuubl(r.inhalt);
        EXPECT_EQ(ublwert(ubl, "cbc:ID"), f.nummer);
        EXPECT_EQ(ublwert(ubl, "cac:LegalMonetaryTotal/cbc:PayableAmount"), f.zahlbetrag);
        EXPECT_EQ(ublwert(ubl, "cac:LegalMonetaryTotal/cbc:PayableAmount/@currencyID"), "EUR");
        std::size_t zeilen = 0;
        for (std::size_t p = ubl.find("<cac:InvoiceLine>"); p != std::string::npos;
             p = ubl.find("<cac:InvoiceLine>", p + 1)) {
            ++zeilen;
        }
        EXPECT_EQ(zeilen, f.zeilen);
        geschrieben.push_back(
            ordner.schreibe(std::filesystem::path(f.pdf).stem().string() + ".xml", ubl));
    }
    ASSERT_EQ(geschrieben.size(), 2U);
    const std::string bericht = ordner / "xmllint.txt";
    EXPECT_EQ(xmllint(std::string(TOLVEK_UBL_SCHEMAS) + "/maindoc/UBL-Invoice-2.1.xsd", geschrieben,
                      bericht),
              0)
        << lies(bericht);
}

const std::string kKopf =
    "<z:CrossIndustryDocument xmlns:z=\"urn:ferd:CrossIndustryDocument:invoice:1p0\" "
    "xmlns=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12\" "
    "xmlns:d=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15\">";

// What 1.0 has and CII has not, in a document whose prefixes are none of the usual ones.
TEST(Zugferd1, VersandkostenUndBestellung) {
    const std::string xml =
        kKopf +
        "<z:HeaderExchangedDocument><ID>471102</ID><TypeCode>381</TypeCode>"
        "<IssueDateTime><d:DateTimeString format=\"102\">20130305</d:DateTimeString>"
        "</IssueDateTime></z:HeaderExchangedDocument>"
        "<z:SpecifiedSupplyChainTradeTransaction>"
        "<ApplicableSupplyChainTradeAgreement><BuyerOrderReferencedDocument><ID>B-9</ID>"
        "</BuyerOrderReferencedDocument></ApplicableSupplyChainTradeAgreement>"
        "<ApplicableSupplyChainTradeSettlement><InvoiceCurrencyCode>EUR</InvoiceCurrencyCode>"
        "<SpecifiedLogisticsServiceCharge><Description>Versandkosten</Description>"
        "<AppliedAmount>5.80</AppliedAmount><AppliedTradeTax><TypeCode>VAT</TypeCode>"
        "<CategoryCode>S</CategoryCode><ApplicablePercent>7</ApplicablePercent>"
        "</AppliedTradeTax></SpecifiedLogisticsServiceCharge>"
        "<SpecifiedTradeSettlementMonetarySummation><DuePayableAmount>5.80</DuePayableAmount>"
        "</SpecifiedTradeSettlementMonetarySummation></ApplicableSupplyChainTradeSettlement>"
        "</z:SpecifiedSupplyChainTradeTransaction></z:CrossIndustryDocument>";
    const std::string ubl = zugferd1zuubl(xml);
    EXPECT_NE(ubl.find("\r\n<CreditNote "), std::string::npos);
    EXPECT_EQ(ublwert(ubl, "cbc:ID"), "471102");
    EXPECT_EQ(ublwert(ubl, "cbc:IssueDate"), "2013-03-05");
    EXPECT_EQ(ublwert(ubl, "cac:OrderReference/cbc:ID"), "B-9");
    EXPECT_EQ(ublwert(ubl, "cac:AllowanceCharge/cbc:ChargeIndicator"), "true");
    EXPECT_EQ(ublwert(ubl, "cac:AllowanceCharge/cbc:AllowanceChargeReason"), "Versandkosten");
    EXPECT_EQ(ublwert(ubl, "cac:AllowanceCharge/cbc:Amount"), "5.80");
    EXPECT_EQ(ublwert(ubl, "cac:AllowanceCharge/cbc:Amount/@currencyID"), "EUR");
    EXPECT_EQ(ublwert(ubl, "cac:AllowanceCharge/cac:TaxCategory/cbc:Percent"), "7");
    EXPECT_EQ(ublwert(ubl, "cac:LegalMonetaryTotal/cbc:PayableAmount"), "5.80");
}

// Parse errors read as German phrases with the byte, never the parser's English; a document
// of the other kind is refused by each converter with its own message.
TEST(Zugferd1, Fehler) {
    struct Fall {
        const char* name;
        std::string xml;
        const char* meldung;
    };
    const char* const keine1 =
        "Die Datei enth\xC3\xA4lt keine ZUGFeRD-1.0-Rechnung (rsm:CrossIndustryDocument).";
    const std::vector<Fall> faelle = {
        {"a '<' that begins no tag", "<?xml version='1.0'?>\n<<a/>",
         "Die CII-Rechnung ist kein g\xC3\xBCltiges XML (ein Zeichen nach \xE2\x80\x9E<\xE2\x80\x9C"
         ", mit dem kein Tag beginnt, Byte 23)."},
        {"cut off", kKopf + "<z:HeaderExchangedDocument>",
         "Die CII-Rechnung ist kein g\xC3\xBCltiges XML (ein End-Tag, das nicht zum offenen "
         "Element passt, oder ein Element, das nicht geschlossen wird, Byte 263)."},
        {"empty", "",
         "Die CII-Rechnung ist kein g\xC3\xBCltiges XML (kein Wurzelelement, Byte 0)."},
        {"a comment that never ends", "<a><!-- offen</a>",
         "Die CII-Rechnung ist kein g\xC3\xBCltiges XML (ein fehlerhafter Kommentar, Byte 16)."},
        {"a CII invoice",
         "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece:uncefact:data:"
         "standard:CrossIndustryInvoice:100\"/>",
         keine1},
        {"the 1.0 root in the CII namespace",
         "<rsm:CrossIndustryDocument xmlns:rsm=\"urn:un:unece:uncefact:data:"
         "standard:CrossIndustryInvoice:100\"/>",
         keine1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            zugferd1zuubl(f.xml);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), f.meldung);
        }
    }
    try {
        cii::ciizuubl(kKopf + "</z:CrossIndustryDocument>");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Die Datei enth\xC3\xA4lt keine UN/CEFACT CII-Rechnung "
                     "(rsm:CrossIndustryInvoice).");
    }
}

}  // namespace
}  // namespace tolvek::test
