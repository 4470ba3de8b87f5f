// The VAT breakdown as the invoice states it, the invoice's own currency, and the payee's
// account in the header and the footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

// One cac:TaxSubtotal; an empty rate leaves cbc:Percent out (category O).
std::string teilsumme(const std::string& netto, const std::string& mwst, const std::string& satz,
                      const std::string& kategorie = "S") {
    // Every amount is tagged EUR, so a case that needs another currency writes its subtotal out by
    // hand, as the USD case below does.
    std::string x = "<cac:TaxSubtotal>\n<cbc:TaxableAmount currencyID=\"EUR\">" + netto +
                    "</cbc:TaxableAmount>\n<cbc:TaxAmount currencyID=\"EUR\">" + mwst +
                    "</cbc:TaxAmount>\n<cac:TaxCategory>\n<cbc:ID>" + kategorie + "</cbc:ID>\n";
    // An empty rate leaves cbc:Percent out altogether rather than writing it empty, and the
    // category O case relies on exactly that to land on the tax-free row.
    if (!satz.empty()) {
        x += "<cbc:Percent>" + satz + "</cbc:Percent>\n";
    }
    return x +
           "<cac:TaxScheme>\n<cbc:ID>VAT</cbc:ID>\n</cac:TaxScheme>\n</cac:TaxCategory>\n"
           "</cac:TaxSubtotal>\n";
}

// Two items at 19 % and one at 7 %, 10.00 each: computed 20,00 / 3,80 and 10,00 / 0,70.
Rechnung dreiposten(const std::string& steuer) {
    Rechnung r = Rechnung::mitposten(3);
    r.posten[2].satz = "7";
    // 4.50 is the document's VAT total, 3.80 + 0.70 of the computed rows. Each case's subtotals
    // follow it, and an empty string leaves only this total.
    r.steuer = "<cbc:TaxAmount currencyID=\"EUR\">4.50</cbc:TaxAmount>\n" + steuer;
    return r;
}

TEST(Aufschluesselung, ZeilenWieDieRechnungSieAusweist) {
    const std::string ordner = scratchordner();
    // These are the rows the renderer computes from the items themselves. Every case that falls
    // back expects exactly these, with decimal commas and each rate printed with two places.
    const std::vector<std::string> berechnet = {"Netto 19,00=20,00", "MWSt 19,00=3,80",
                                                "Netto 7,00=10,00", "MWSt 7,00=0,70"};
    struct Fall {
        const char* name;
        std::string steuer;
        std::vector<std::string> zeilen;  // between "Nettosumme" and "Bruttosumme"
    };
    // Every case runs on the same three items. A stated subtotal that is no number, names another
    // currency or has a non-numeric rate sends the whole breakdown back to the computed rows, even
    // when the other subtotals are fine. Usable ones print 19 % first, then 7 %, then further
    // rates from the highest down, then the tax-free sum. A zero sum drops its rate's rows.
    const std::vector<Fall> faelle = {
        {"stated as computed",
         teilsumme("20.00", "3.80", "19.00") + teilsumme("10.00", "0.70", "7.00"), berechnet},
        {"no subtotal at all", "", berechnet},
        {"a document-level allowance and charge: the stated values win",
         teilsumme("18.00", "3.42", "19.00") + teilsumme("10.00", "0.70", "7.00") +
             teilsumme("920.00", "0.00", "0", "E"),
         {"Netto 19,00=18,00", "MWSt 19,00=3,42", "Netto 7,00=10,00", "MWSt 7,00=0,70",
          "Netto steuerfrei=920,00"}},
        {"further rates after 7 %, highest first, before the tax-free amount",
         teilsumme("5.00", "0.25", "5") + teilsumme("1.00", "0.00", "0") +
             teilsumme("20.00", "3.80", "19") + teilsumme("3.00", "0.48", "16.00"),
         {"Netto 19,00=20,00", "MWSt 19,00=3,80", "Netto 16,00=3,00", "MWSt 16,00=0,48",
          "Netto 5,00=5,00", "MWSt 5,00=0,25", "Netto steuerfrei=1,00"}},
        {"a subtotal without a rate is not subject to VAT",
         teilsumme("30.00", "0.00", "", "O"),
         {"Netto steuerfrei=30,00"}},
        {"two subtotals of one rate are summed, the rate read by value",
         teilsumme("12.50", "2.38", "19") + teilsumme("7.50", "1.42", "19.000"),
         {"Netto 19,00=20,00", "MWSt 19,00=3,80"}},
        {"a rate of a fraction",
         teilsumme("100.00", "5.50", "5.5"),
         {"Netto 5,50=100,00", "MWSt 5,50=5,50"}},
        {"a zero sum hides its row",
         teilsumme("0.00", "0.00", "19") + teilsumme("10.00", "0.70", "7"),
         {"Netto 7,00=10,00", "MWSt 7,00=0,70"}},
        {"a stated amount that is no number: computed rows, no error",
         teilsumme("20.00", "3.80", "19") + teilsumme("zehn", "0.70", "7"), berechnet},
        {"a rate that is no number: computed rows", teilsumme("20.00", "3.80", "19 %"), berechnet},
        {"an amount in another currency than the document's: computed rows",
         "<cac:TaxSubtotal>\n<cbc:TaxableAmount currencyID=\"USD\">20.00</cbc:TaxableAmount>\n"
         "<cbc:TaxAmount currencyID=\"USD\">3.80</cbc:TaxAmount>\n<cbc:Percent>19</cbc:Percent>\n"
         "</cac:TaxSubtotal>\n",
         berechnet},
    };
    // Each case renders afresh into the same file r.xml. In the summing case, 12.50 + 7.50 = 20,00
    // and 2.38 + 1.42 = 3,80 share one 19,00 row, because 19 and 19.000 are equal by value.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Aufzeichnung a =
            rendereaufzeichnung(schreibe(ordner, "r.xml", dreiposten(f.steuer).xml()));
        // Nettosumme before and the two totals after stay the same in every case. The stated
        // breakdown changes only the rows between them, never the gross or payable amount.
        std::vector<std::string> erwartet = {"Nettosumme=10,00"};
        erwartet.insert(erwartet.end(), f.zeilen.begin(), f.zeilen.end());
        // For EUR the payable row ends in the byte \x80, where other currencies show their
        // three-letter code (see Waehrung below).
        erwartet.insert(erwartet.end(), {"Bruttosumme=11,90", "Zahlungsbetrag=11,90 \x80"});
        EXPECT_EQ(summenzeilen(a), erwartet);
    }
}

// Stated amounts that each fit a double but whose sum per rate does not end the run with the
// conversion error of the amount that overflowed it: an overflowing sum prints no number.
TEST(Aufschluesselung, UeberlaufendeSummeEndetDenLauf) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        std::string steuer;
        const char* meldung;
    };
    // In the net case, the two 1.7E308 at 19 and 19.00 fall under one rate, and 3.4E308 exceeds
    // the largest double, so the error names the second one, written with a decimal comma. The -5
    // at 7 % is a rate of its own and offsets nothing. In the VAT case, -1.5E308 + -1E308 =
    // -2.5E308 overflows at 7 %, naming -1E308.
    const Fall faelle[] = {
        {"net amounts",
         teilsumme("1.7E308", "0", "19") + teilsumme("-5", "0", "7") +
             teilsumme("1.7E308", "0", "19.00"),
         "'1,7E308' ist kein g\xC3\xBCltiger Gleitkommawert"},
        {"VAT amounts", teilsumme("1", "-1.5E308", "7") + teilsumme("1", "-1E308", "7"),
         "'-1E308' ist kein g\xC3\xBCltiger Gleitkommawert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Text pfad = schreibe(ordner, "r.xml", dreiposten(f.steuer).xml());
        try {
            rendereaufzeichnung(pfad);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(Text(e.what()), f.meldung);
        }
    }
}

// With eight items the table ends at 194: the eleven rows of the totals fit below it, but not
// two more for each further rate.
TEST(Aufschluesselung, WeitereSaetzeBrauchenPlatz) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        std::string steuer;
        int seite;  // of the table's closing rule
        int y;
    };
    // With eight items the table's closing rule stays at 194 on page 1 as long as the totals fit.
    // Eleven rows fit, and so do 13 with one further rate, ending at 260. Fifteen rows with two
    // further rates push the rule to y 15 on page 2.
    const std::vector<Fall> faelle = {
        {"19 % alone", teilsumme("80.00", "15.20", "19"), 1, 194},
        {"one further rate: 13 rows end at 260",
         teilsumme("80.00", "15.20", "19") + teilsumme("1.00", "0.16", "16"), 1, 194},
        {"two further rates: 15 rows move to a new page",
         teilsumme("80.00", "15.20", "19") + teilsumme("1.00", "0.16", "16") +
             teilsumme("1.00", "0.05", "5"),
         2, 15},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(8);
        r.steuer = f.steuer;
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
        const Platzierung nettosumme = finde(a, "Nettosumme");
        EXPECT_EQ(nettosumme.seite, f.seite);
        // Nettosumme always sits 10 below the closing rule, so on the new page it lands at 25. The
        // page count must equal that page, so no page follows the totals.
        EXPECT_EQ(nettosumme.y, f.y + 10);
        EXPECT_EQ(a.seiten(), f.seite);
    }
}

// Amounts are read in the document's own currency, and the payable amount carries its code.
TEST(Waehrung, BetraegeInDerWaehrungDerRechnung) {
    const std::string ordner = scratchordner();
    for (const std::string code : {"CHF", "USD"}) {
        SCOPED_TRACE(code);
        Rechnung r = Rechnung::mitposten(2);
        r.posten[1].preis =
            "<cbc:PriceAmount currencyID=\"EUR\">12.50</cbc:PriceAmount>\n"
            "<cbc:BaseQuantity unitCode=\"C62\">1</cbc:BaseQuantity>";
        r.steuer = teilsumme("20.00", "3.80", "19");
        // replaceall swaps every EUR, including the document code and each currencyID such as the
        // second item's price, so the whole invoice names one currency.
        std::string xml = replaceall(r.xml(), "EUR", code);
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", xml));
        EXPECT_EQ(finde(a, "W\xE4hrung:").y, finde(a, code).y);
        // Both prices sit in the price column at x 145 as plain amounts. That shows their
        // currencyID attribute was read under the new code rather than printed as markup.
        EXPECT_EQ(finde(a, "12,50").x, 145);
        EXPECT_EQ(finde(a, "10,00").x, 145);
        const std::vector<std::string> erwartet = {"Nettosumme=10,00", "Netto 19,00=20,00",
                                                   "MWSt 19,00=3,80", "Bruttosumme=11,90",
                                                   "Zahlungsbetrag=11,90 " + code};
        EXPECT_EQ(summenzeilen(a), erwartet);
    }
}

// A currency code that is not three capitals, or one the block search cannot read, leaves the
// amounts as written for EUR: a foreign attribute then shows its markup, as before.
TEST(Waehrung, UngewoehnlicherCodeBleibtBeiEuro) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        std::string code;
    };
    // The first three codes break the three-capitals rule. The last hides its '>' on the next
    // line, where the block search does not find it. Every one falls back to EUR.
    const std::vector<Fall> faelle = {
        {"lower case", "<cbc:DocumentCurrencyCode>chf</cbc:DocumentCurrencyCode>"},
        {"four letters", "<cbc:DocumentCurrencyCode>CHFX</cbc:DocumentCurrencyCode>"},
        {"a blank", "<cbc:DocumentCurrencyCode>CH </cbc:DocumentCurrencyCode>"},
        {"the > on the next line", "<cbc:DocumentCurrencyCode\r\n>CHF</cbc:DocumentCurrencyCode>"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(1);
        const std::string xml =
            replaceall(r.xml(), "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>", f.code);
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", xml));
        const std::vector<std::string> zeilen = summenzeilen(a);
        // ASSERT ends this case before back() would read an empty vector.
        ASSERT_FALSE(zeilen.empty());
        EXPECT_EQ(zeilen.back(), "Zahlungsbetrag=11,90 \x80");
    }
}

// The IBAN is the payee's account: not the mandate of a direct debit, not the payment means'
// own identifier.
TEST(Iban, KontoDesZahlungsempfaengers) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        std::string zahlungsmittel;
        std::string iban;  // empty: no "IBAN:" row
    };
    // Only the cbc:ID inside cac:PayeeFinancialAccount counts. The direct debit's mandate ID and
    // payer account give no IBAN row, and the PaymentID and cbc:ID ahead of the account are passed
    // over.
    const std::vector<Fall> faelle = {
        {"credit transfer",
         "<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>\n<cac:PayeeFinancialAccount>\n"
         "<cbc:ID>DE75512108001245126199</cbc:ID>\n</cac:PayeeFinancialAccount>\n",
         "DE75512108001245126199"},
        {"direct debit",
         "<cbc:PaymentMeansCode>59</cbc:PaymentMeansCode>\n<cac:PaymentMandate>\n"
         "<cbc:ID>MANDAT-4711</cbc:ID>\n<cac:PayerFinancialAccount>\n"
         "<cbc:ID>DE02120300000000202051</cbc:ID>\n</cac:PayerFinancialAccount>\n"
         "</cac:PaymentMandate>\n",
         ""},
        {"the payment means' own identifier first",
         "<cbc:PaymentMeansCode>30</cbc:PaymentMeansCode>\n<cbc:PaymentID>RE 17</cbc:PaymentID>\n"
         "<cbc:ID>ZM-1</cbc:ID>\n<cac:PayeeFinancialAccount>\n<cbc:ID>AT611904300234573201</"
         "cbc:ID>\n"
         "</cac:PayeeFinancialAccount>\n",
         "AT611904300234573201"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(20);  // two pages, two footers
        r.zahlungsmittel = f.zahlungsmittel;
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
        EXPECT_EQ(enthaelt(a, "IBAN:"), !f.iban.empty());
        if (!f.iban.empty()) {
            const Platzierung zeile = finde(a, "IBAN:");
            EXPECT_EQ(finde(a, f.iban).y, zeile.y);
            EXPECT_EQ(finde(a, f.iban).x, 155);
        }
        int fusszeilen = 0;
        for (const Platzierung& p : a.platzierungen()) {
            // The footer row sits at x 80, y 285 on each page and prints "IBAN: " even when no
            // account exists, so the direct debit case expects the bare label twice.
            if (p.x == 80 && p.y == 285) {
                EXPECT_EQ(p.text, "IBAN: " + f.iban);
                ++fusszeilen;
            }
        }
        EXPECT_EQ(fusszeilen, 2);
    }
}

}  // namespace
}  // namespace tolvek::test
