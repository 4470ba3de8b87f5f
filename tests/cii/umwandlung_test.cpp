// The conversion on its own: names found by namespace URI, values carried as written, the UBL
// written as a real e-invoice looks, and the errors it raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cii/ciizuubl.h"
#include "cii/uebertrag.h"
#include "tests/cii/hilfen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

using cii::ciizuubl;

// The conversion matches on these URIs; the tests vary the prefixes bound to them but never the
// URIs themselves.
const std::string kRsmUri = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
const std::string kRamUri =
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";
const std::string kUdtUri = "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100";

// A small invoice whose element names are written "<R:", "<A:", "<U:" (and the closing forms),
// so each case can write them with prefixes of its own. zusatz goes into the settlement.
std::string vorlage(const std::string& zusatz = "", const std::string& typ = "380") {
    // " NS>" on the root is the slot for the declarations. "&amp;" must come out as "Lenz & Co".
    // The totals agree: 10 net plus 19 % tax of 1.90 gives 11.90.
    return "<R:CrossIndustryInvoice NS>"
           "<R:ExchangedDocument><A:ID>R-77</A:ID><A:TypeCode>" +
           typ +
           "</A:TypeCode>"
           "<A:IssueDateTime><U:DateTimeString format=\"102\">20180413</U:DateTimeString>"
           "</A:IssueDateTime></R:ExchangedDocument>"
           "<R:SupplyChainTradeTransaction>"
           "<A:IncludedSupplyChainTradeLineItem>"
           "<A:AssociatedDocumentLineDocument><A:LineID>1</A:LineID>"
           "</A:AssociatedDocumentLineDocument>"
           "<A:SpecifiedTradeProduct><A:Name>Schraube</A:Name></A:SpecifiedTradeProduct>"
           "<A:SpecifiedLineTradeAgreement><A:NetPriceProductTradePrice>"
           "<A:ChargeAmount>0.5</A:ChargeAmount></A:NetPriceProductTradePrice>"
           "</A:SpecifiedLineTradeAgreement>"
           "<A:SpecifiedLineTradeDelivery><A:BilledQuantity unitCode=\"H87\">20"
           "</A:BilledQuantity></A:SpecifiedLineTradeDelivery>"
           "<A:SpecifiedLineTradeSettlement><A:ApplicableTradeTax><A:TypeCode>VAT</A:TypeCode>"
           "<A:CategoryCode>S</A:CategoryCode><A:RateApplicablePercent>19"
           "</A:RateApplicablePercent></A:ApplicableTradeTax>"
           "<A:SpecifiedTradeSettlementLineMonetarySummation><A:LineTotalAmount>10"
           "</A:LineTotalAmount></A:SpecifiedTradeSettlementLineMonetarySummation>"
           "</A:SpecifiedLineTradeSettlement></A:IncludedSupplyChainTradeLineItem>"
           "<A:ApplicableHeaderTradeAgreement><A:SellerTradeParty><A:Name>Lenz &amp; Co"
           "</A:Name></A:SellerTradeParty><A:BuyerTradeParty><A:Name>Kunde</A:Name>"
           "</A:BuyerTradeParty></A:ApplicableHeaderTradeAgreement>"
           "<A:ApplicableHeaderTradeDelivery/>"
           "<A:ApplicableHeaderTradeSettlement><A:InvoiceCurrencyCode>EUR</A:InvoiceCurrencyCode>" +
           zusatz +
           "<A:ApplicableTradeTax><A:CalculatedAmount>1.90</A:CalculatedAmount>"
           "<A:TypeCode>VAT</A:TypeCode><A:BasisAmount>10</A:BasisAmount>"
           "<A:CategoryCode>S</A:CategoryCode><A:RateApplicablePercent>19"
           "</A:RateApplicablePercent></A:ApplicableTradeTax>"
           "<A:SpecifiedTradeSettlementHeaderMonetarySummation>"
           "<A:LineTotalAmount>10</A:LineTotalAmount>"
           "<A:TaxBasisTotalAmount>10</A:TaxBasisTotalAmount>"
           "<A:TaxTotalAmount currencyID=\"EUR\">1.90</A:TaxTotalAmount>"
           "<A:GrandTotalAmount>11.90</A:GrandTotalAmount>"
           "<A:DuePayableAmount>11.90</A:DuePayableAmount>"
           "</A:SpecifiedTradeSettlementHeaderMonetarySummation>"
           "</A:ApplicableHeaderTradeSettlement></R:SupplyChainTradeTransaction>"
           "</R:CrossIndustryInvoice>";
}

// The search resumes after the inserted text, so a replacement that contains alt is not matched
// again: replacing "a" with "aa" in "a" gives "aa", not an endless loop.
void ersetze(std::string& s, const std::string& alt, const std::string& neu) {
    for (std::size_t p = s.find(alt); p != std::string::npos; p = s.find(alt, p + neu.size())) {
        s.replace(p, alt.size(), neu);
    }
}

// The template with the prefixes r, a, u ("" for none) and the declarations ns.
std::string mitpraefixen(std::string x, const std::string& r, const std::string& a,
                         const std::string& u, const std::string& ns) {
    // An empty prefix leaves names unprefixed, so they fall into whatever default namespace ns
    // declares. "<A:" cannot match inside "</A:", so both forms are rewritten separately.
    for (const auto& [marke, praefix] :
         {std::pair<std::string, std::string>{"R:", r}, {"A:", a}, {"U:", u}}) {
        ersetze(x, "</" + marke, "</" + praefix);
        ersetze(x, "<" + marke, "<" + praefix);
    }
    ersetze(x, " NS>", " " + ns + ">");
    return x;
}

// The ordinary rsm, ram and udt binding; its output is the reference that the other spellings are
// compared against.
std::string ueblich(const std::string& zusatz = "", const std::string& typ = "380") {
    return mitpraefixen(vorlage(zusatz, typ), "rsm:", "ram:", "udt:",
                        "xmlns:rsm=\"" + kRsmUri + "\" xmlns:ram=\"" + kRamUri + "\" xmlns:udt=\"" +
                            kUdtUri + "\"");
}

// The whole UBL string is compared, so the converted output must not depend on which prefixes or
// default namespace the input used.
TEST(Umwandlung, NamenNachNamensraumNichtNachPraefix) {
    const std::string erwartet = ciizuubl(ueblich());
    struct Fall {
        const char* name;
        std::string cii;
    };
    const std::vector<Fall> faelle = {
        {"other prefixes", mitpraefixen(vorlage(), "ns0:", "ns1:", "x:",
                                        "xmlns:ns0=\"" + kRsmUri + "\" xmlns:ns1=\"" + kRamUri +
                                            "\" xmlns:x=\"" + kUdtUri + "\"")},
        {"default namespace for the root's elements",
         mitpraefixen(vorlage(), "", "ram:", "udt:",
                      "xmlns=\"" + kRsmUri + "\" xmlns:ram=\"" + kRamUri + "\" xmlns:udt=\"" +
                          kUdtUri + "\"")},
        {"a prefix declared again further down",
         [] {
             // The prefix q is bound to the ram URI on one element only; its children keep ram:,
             // which still names the same URI there.
             std::string x = ueblich();
             ersetze(x, "<ram:ApplicableHeaderTradeAgreement>",
                     "<q:ApplicableHeaderTradeAgreement xmlns:q=\"" + kRamUri + "\">");
             ersetze(x, "</ram:ApplicableHeaderTradeAgreement>",
                     "</q:ApplicableHeaderTradeAgreement>");
             return x;
         }()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ciizuubl(f.cii), erwartet);
    }

    // The usual prefix bound to another URI names other elements: nothing of them comes over.
    const std::string fremd = ciizuubl(
        mitpraefixen(vorlage(), "rsm:", "ram:", "udt:",
                     "xmlns:rsm=\"" + kRsmUri + "\" xmlns:ram=\"urn:example:anders\" xmlns:udt=\"" +
                         kUdtUri + "\""));
    // The number is written even when empty, so the letter takes no other identifier for it.
    EXPECT_EQ(ublwert(fremd, "cbc:ID"), "");
    // The same template with the right binding does carry R-77, so the empty number above comes
    // from the foreign URI alone.
    EXPECT_EQ(ublwert(erwartet, "cbc:ID"), "R-77");
}

TEST(Umwandlung, WerteWieGeschrieben) {
    // Direct-debit details for the settlement: the creditor identifier, means code 59 and the
    // debited IBAN. The cases below expect the IBAN under PaymentMandate, the creditor identifier
    // at the seller with schemeID SEPA, and no payee account.
    const std::string lastschrift =
        "<ram:CreditorReferenceID>DE98ZZZ09999999999</ram:CreditorReferenceID>"
        "<ram:SpecifiedTradeSettlementPaymentMeans><ram:TypeCode>59</ram:TypeCode>"
        "<ram:PayerPartyDebtorFinancialAccount><ram:IBANID>DE75512108001245126199</ram:IBANID>"
        "</ram:PayerPartyDebtorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>";
    // The mandate is written inside the payment terms, yet the cases expect it under PaymentMeans;
    // the due date in format 102 becomes cbc:DueDate 2018-04-27.
    const std::string bedingungen =
        "<ram:SpecifiedTradePaymentTerms><ram:Description>Zahlbar in 14 Tagen"
        "</ram:Description><ram:DueDateDateTime><udt:DateTimeString format=\"102\">20180427"
        "</udt:DateTimeString></ram:DueDateDateTime>"
        "<ram:DirectDebitMandateID>M-1</ram:DirectDebitMandateID>"
        "</ram:SpecifiedTradePaymentTerms>";
    // zusatz goes in after InvoiceCurrencyCode and before the tax breakdown, which keeps the
    // template's element order for these additions.
    const std::string ubl = ciizuubl(ueblich(lastschrift + bedingungen));
    struct Fall {
        const char* pfad;
        const char* wert;
    };
    const std::vector<Fall> faelle = {
        {"cbc:ID", "R-77"},
        {"cbc:IssueDate", "2018-04-13"},
        {"cbc:DueDate", "2018-04-27"},
        {"cbc:InvoiceTypeCode", "380"},
        {"cbc:DocumentCurrencyCode", "EUR"},
        // Amounts keep their text and carry the document's currency.
        {"cac:LegalMonetaryTotal/cbc:TaxInclusiveAmount", "11.90"},
        {"cac:LegalMonetaryTotal/cbc:LineExtensionAmount", "10"},
        {"cac:LegalMonetaryTotal/cbc:PayableAmount/@currencyID", "EUR"},
        {"cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:Percent", "19"},
        {"cac:AccountingSupplierParty/cac:Party/cac:PartyLegalEntity/cbc:RegistrationName",
         "Lenz & Co"},
        // The direct debit: mandate and debited account, the creditor identifier at the seller.
        {"cac:PaymentMeans/cbc:PaymentMeansCode", "59"},
        {"cac:PaymentMeans/cac:PaymentMandate/cbc:ID", "M-1"},
        {"cac:PaymentMeans/cac:PaymentMandate/cac:PayerFinancialAccount/cbc:ID",
         "DE75512108001245126199"},
        {"cac:PaymentMeans/cac:PayeeFinancialAccount", "(fehlt)"},
        {"cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID",
         "DE98ZZZ09999999999"},
        {"cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID/@schemeID", "SEPA"},
        {"cac:PaymentTerms/cbc:Note", "Zahlbar in 14 Tagen"},
        {"cac:InvoiceLine/cbc:InvoicedQuantity", "20"},
        {"cac:InvoiceLine/cbc:InvoicedQuantity/@unitCode", "H87"},
        {"cac:InvoiceLine/cac:Price/cbc:PriceAmount", "0.5"},
        {"cac:InvoiceLine/cac:Item/cac:ClassifiedTaxCategory/cbc:Percent", "19"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ublwert(ubl, f.pfad), f.wert) << f.pfad;
    }
}

// Type 381 yields a CreditNote root. Its due date moves to PaymentTerms/PaymentDueDate instead of
// cbc:DueDate, and its lines become CreditNoteLine with CreditedQuantity.
TEST(Umwandlung, GutschriftFuerTyp381) {
    const std::string ubl = ciizuubl(lies(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml"));
    EXPECT_NE(ubl.find("<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:"
                       "CreditNote-2\""),
              std::string::npos);
    struct Fall {
        const char* pfad;
        const char* wert;
    };
    const std::vector<Fall> faelle = {
        {"cbc:CreditNoteTypeCode", "381"},
        {"cbc:DueDate", "(fehlt)"},
        {"cac:PaymentTerms/cbc:PaymentDueDate", "2025-03-24"},
        {"cac:CreditNoteLine/cbc:CreditedQuantity", "2"},
        {"cac:CreditNoteLine/cbc:CreditedQuantity/@unitCode", "XPP"},
        {"cac:InvoiceLine", "(fehlt)"},
        // The VAT identifier comes first although the file names the tax number first.
        {"cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID", "DE999999999"},
        {"cac:AccountingCustomerParty/cac:Party/cac:PartyLegalEntity/cbc:RegistrationName",
         "Kunde & Partner KG"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ublwert(ubl, f.pfad), f.wert) << f.pfad;
    }
}

// Only format "102" with exactly eight characters gets dashes, so "20180413" becomes "2018-04-13".
// A month in format 610, seven digits, a missing format or empty text all come back unchanged.
TEST(Umwandlung, DatumNurImFormat102Umgeschrieben) {
    struct Fall {
        std::string text, format, ubl;
    };
    const std::vector<Fall> faelle = {
        {"20180413", "102", "2018-04-13"}, {"201804", "610", "201804"},  // a month stays as written
        {"2018041", "102", "2018041"},  // not eight digits: as written
        {"20180413", "", "20180413"},      {"", "102", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(cii::ubldatum(f.text, f.format), f.ubl) << f.text << " " << f.format;
    }
}

// dezimalsumme adds decimal strings exactly and keeps the most fractional digits of any input:
// "1.90" plus "0.70" gives "2.60", and "12.5" plus "0.25" gives "12.75". An empty list gives "0".
// Any entry that is not a plain decimal, has seven fractional places, or is too large makes the
// whole result "".
TEST(Umwandlung, SteuersummeAusDerAufschluesselungWennSieFehlt) {
    struct Fall {
        std::vector<std::string> betraege;
        std::string summe;
    };
    const std::vector<Fall> faelle = {
        {{"1.90", "0.70"}, "2.60"},
        {{"12.5", "0.25"}, "12.75"},
        {{"0.00"}, "0.00"},
        {{}, "0"},
        {{"-3.10", "1"}, "-2.10"},
        {{"0.1", "0.2"}, "0.3"},  // exact, not 0.30000000000000004
        {{"1,90"}, ""},           // no decimal point number: no total is made up
        {{"1.2345678"}, ""},
        {{"-"}, ""},
        {{"+1.00"}, ""},  // written as no CII amount is
        {{" 1.00"}, ""},
        {{"1e2"}, ""},
        {{"123456789012345.67", "0.01"}, "123456789012345.68"},
        {{std::string(36, '9'), "1"}, ""},  // too large to be exact: no total is made up
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(cii::dezimalsumme(f.betraege), f.summe);
    }
    // With the header TaxTotalAmount removed, the tax must come from summing the breakdown's
    // single CalculatedAmount, 1.90, and it still carries the document currency.
    std::string ohnesumme = ueblich();
    ersetze(ohnesumme, "<ram:TaxTotalAmount currencyID=\"EUR\">1.90</ram:TaxTotalAmount>", "");
    const std::string ubl = ciizuubl(ohnesumme);
    EXPECT_EQ(ublwert(ubl, "cac:TaxTotal/cbc:TaxAmount"), "1.90");
    EXPECT_EQ(ublwert(ubl, "cac:TaxTotal/cbc:TaxAmount/@currencyID"), "EUR");
}

// One element per line, CR LF after every line, nothing after the root.
TEST(Umwandlung, EinElementJeZeileMitCrLf) {
    const std::string ubl = ciizuubl(ueblich());
    ASSERT_GE(ubl.size(), 2U);
    EXPECT_EQ(ubl.substr(ubl.size() - 2), "\r\n");
    std::size_t anfang = 0;
    int zeilen = 0;
    while (anfang < ubl.size()) {
        // The last line must also end in CR LF; otherwise this assert fails, so no bytes may
        // follow the final line break.
        const std::size_t ende = ubl.find("\r\n", anfang);
        ASSERT_NE(ende, std::string::npos);
        const std::string zeile = ubl.substr(anfang, ende - anfang);
        EXPECT_EQ(zeile.find('\n'), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find('\r'), std::string::npos) << zeile;
        // At most one start tag per line.
        int starttags = 0;
        for (std::size_t p = zeile.find('<'); p != std::string::npos; p = zeile.find('<', p + 1)) {
            // A '<' not followed by '/' or '?' counts as a start tag, including empty-element
            // tags. Closing tags and the XML declaration do not count.
            starttags += zeile[p + 1] != '/' && zeile[p + 1] != '?' ? 1 : 0;
        }
        EXPECT_LE(starttags, 1) << zeile;
        anfang = ende + 2;
        ++zeilen;
    }
    // The line count guards against the checks passing on output that was barely split into lines.
    EXPECT_GT(zeilen, 40);
}

TEST(Umwandlung, FehlerSagenWasFehlt) {
    struct Fall {
        const char* name;
        std::string bytes;
        const char* meldung;
    };
    // Unparsable input, whether empty or cut at 300 bytes, gets the invalid-XML message, whose
    // parser detail after "(" varies. Well-formed XML without the root in the rsm URI gets the
    // second message, even when the root uses the rsm prefix.
    const std::vector<Fall> faelle = {
        {"empty", "", "Die CII-Rechnung ist kein g\xC3\xBCltiges XML ("},
        {"cut off", ueblich().substr(0, 300), "Die CII-Rechnung ist kein g\xC3\xBCltiges XML ("},
        {"other XML", "<a><b/></a>",
         "Die Datei enth\xC3\xA4lt keine UN/CEFACT CII-Rechnung (rsm:CrossIndustryInvoice)."},
        {"the root in another namespace", "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:example\"/>",
         "Die Datei enth\xC3\xA4lt keine UN/CEFACT CII-Rechnung (rsm:CrossIndustryInvoice)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            ciizuubl(f.bytes);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // rfind with start position 0 can only find a match at 0, so this asserts that the
            // message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(f.meldung, 0), 0U) << e.what();
        }
    }
}

// The file's encoding, from its byte order mark or declaration, gives the same UTF-8 UBL.
TEST(Umwandlung, JedeKodierungWirdUtf8) {
    const std::string utf8 = lies(std::string(TOLVEK_CII_FIXTURES) + "/gutschrift.xml");
    const std::string erwartet = ciizuubl(utf8);
    ASSERT_NE(erwartet.find("B\xC3\xBCrobedarf Lenz GmbH"), std::string::npos);

    // ISO-8859-1: the same text with its declaration changed and every umlaut as one byte.
    std::string latin1 = utf8;
    // The declaration is changed so the parser reads each single byte 0xFC as the Latin-1 ü.
    ersetze(latin1, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    ersetze(latin1, "\xC3\xBC", "\xFC");
    // UTF-16 LE with its byte order mark, from the ASCII and the two-byte umlauts.
    std::string utf16 = "\xFF\xFE";
    // ü (U+00FC) becomes the code unit FC 00 and the loop skips its second UTF-8 byte. Every other
    // byte becomes one code unit with a zero high byte, which spells the same character only for
    // ASCII.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, 2, "\xC3\xBC") == 0) {
            utf16 += "\xFC";
            // The zero byte is appended as a char, because a string literal would end at its first
            // NUL and add nothing.
            utf16 += '\0';
            ++i;
        } else {
            utf16 += utf8[i];
            utf16 += '\0';
        }
    }
    struct Fall {
        const char* name;
        std::string bytes;
    };
    const std::vector<Fall> faelle = {
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + utf8},
        {"ISO-8859-1", latin1},
        {"UTF-16 LE", utf16},
    };
    // Each encoding must give the byte-identical UTF-8 UBL, so decoding happens before anything is
    // converted.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ciizuubl(f.bytes), erwartet);
    }
}

// A CII document inside an envelope is found where it is.
TEST(Umwandlung, InEinemUmschlag) {
    // The envelope has its own namespace and its own ID element. The expected output equals the
    // bare invoice's, so the envelope's ID must not become the number.
    const std::string umschlag =
        "<sbd:StandardBusinessDocument xmlns:sbd=\"urn:example:sbd\">"
        "<sbd:Header><sbd:ID>X</sbd:ID></sbd:Header>" +
        ueblich() + "</sbd:StandardBusinessDocument>";
    EXPECT_EQ(ciizuubl(umschlag), ciizuubl(ueblich()));
}

}  // namespace
}  // namespace tolvek::test
