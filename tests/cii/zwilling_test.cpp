// Every public CII sample renders, and its page is its UBL twin's page: the same placements,
// except where the two files write a value differently. Those differences are listed per pair
// below, so any new one fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/cii/hilfen.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

// The lines only one side has, as "- " + the UBL twin's and "+ " + the CII file's, in the order
// of a longest common subsequence.
std::vector<std::string> unterschiede(const std::vector<std::string>& ubl,
                                      const std::vector<std::string>& cii) {
    // n and m are the line counts; the table gets one extra row and column of zeros so that
    // l[n][j] and l[i][m] stand for an empty rest of either list.
    const std::size_t n = ubl.size();
    const std::size_t m = cii.size();
    // l[i][j] is the length of a longest common subsequence of ubl from i on and cii from j on;
    // filling from the last row and column backwards means l[i+1][j], l[i][j+1] and l[i+1][j+1]
    // are ready when l[i][j] is computed.
    std::vector<std::vector<int>> l(n + 1, std::vector<int>(m + 1, 0));
    // The test runs before the decrement, so the body sees i from n-1 down to 0 and the unsigned
    // index never wraps; the inner loop does the same for j.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            // For ubl {a, b} and cii {b}: l[1][0] is 1 because b equals b, and l[0][0] is
            // max(l[1][0], l[0][1]) = max(1, 0) = 1, as a differs from b.
            l[i][j] = ubl[i] == cii[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
        }
    }
    // d collects only the lines that are not part of the common subsequence, in the order the walk
    // meets them.
    std::vector<std::string> d;
    std::size_t i = 0;
    std::size_t j = 0;
    // The walk starts at both beginnings and goes on until both lists are used up, so every line
    // of each side is either matched or reported.
    while (i < n || j < m) {
        // Equal lines at the current positions belong to the common subsequence and are passed
        // over without output.
        if (i < n && j < m && ubl[i] == cii[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && l[i + 1][j] >= l[i][j + 1])) {
            d.push_back("- " + ubl[i++]);
        } else {
            // Reached when the UBL list is used up or when dropping the CII line keeps the longer
            // subsequence.
            d.push_back("+ " + cii[j++]);
        }
    }
    // Empty when the two pages place the same lines in the same order.
    return d;
}

// Where a twin pair writes a value differently, by CII file. Texts are Windows-1252 bytes.
const std::map<std::string, std::vector<std::string>>& erwartet() {
    // The UBL twins write 19 for 19.00, 30 for 30.00000000000, a seller street that the CII
    // file names otherwise, the trading name as the buyer's registered name, and "Dummywert"
    // where the CII file states only the seller's order number (UBL then needs an order ID; the
    // conversion writes NA). 01.21a states another VAT identifier, 03.06a swaps postcode and
    // city, and where the CII file states an allowance or prepaid total of 0.00 the twin states
    // none, so its page shows the two empty rows.
    static const std::map<std::string, std::vector<std::string>> tabelle = {
        {"01.02a-INVOICE_uncefact.xml",
         {
             "- 1 155 25 8 Dummywert",
             "+ 1 155 25 8 NA",
         }},
        {"01.08a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.09a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.10a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.11a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.12a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.13a-INVOICE_uncefact.xml",
         {
             "- 1 155 20 8 Dummywert",
             "+ 1 155 20 8 NA",
         }},
        {"01.20a-INVOICE_uncefact.xml",
         {
             "- 1 20 15 10 [Seller street]",
             "- 1 20 20 10 12345 [Seller city]",
             "+ 1 20 15 10 [Street]",
             "+ 1 20 20 10 12345 [City]",
             "- 1 20 48 7 [Seller street] - 12345 [Seller city]",
             "+ 1 20 48 7 [Street] - 12345 [City]",
             "- 1 125 109 8 19",
             "- 1 145 109 8 110",
             "+ 1 125 109 8 19,00",
             "+ 1 145 109 8 110,0000",
             "- 1 125 119 8 19",
             "- 1 145 119 8 110",
             "+ 1 125 119 8 19,00",
             "+ 1 145 119 8 110,0000",
             "- 1 125 164 10 Rabatt",
             "- 1 125 169 10 Anzahlung",
             "+ 1 125 164 8 __________________________________________",
             "+ 1 125 169 10 Zahlungsbetrag",
             "+ 1 165 169 10 357,00 \x80",
             "- 1 125 179 10 Zahlungsbetrag",
             "- 1 165 179 10 357,00 \x80",
             "- 1 125 184 8 __________________________________________",
             "- 1 20 194 10 Zahlbar unter Angabe der Rechungs- und Debitornummer sofort netto "
             "Kasse; f\xE4llig zum 04.02.2021 ohne",
             "- 1 20 199 10 Abzug",
             "+ 1 20 184 10 Zahlbar unter Angabe der Rechungs- und Debitornummer sofort netto "
             "Kasse; f\xE4llig zum 04.02.2021 ohne",
             "+ 1 20 189 10 Abzug",
             "- 1 20 280 8 [Seller street]",
             "- 1 20 285 8 12345 [Seller city]",
             "+ 1 20 280 8 [Street]",
             "+ 1 20 285 8 12345 [City]",
         }},
        {"01.21a-INVOICE_uncefact.xml",
         {
             "- 1 155 50 8 DE 123456789",
             "+ 1 155 50 8 DE152338654",
             "- 1 110 109 8 4",
             "- 1 125 109 8 0",
             "+ 1 110 109 8 4,00",
             "+ 1 125 109 8 0,00",
             "- 1 125 149 10 Rabatt",
             "- 1 125 154 10 Anzahlung",
             "- 1 125 159 8 __________________________________________",
             "- 1 125 164 10 Zahlungsbetrag",
             "- 1 165 164 10 233,00 \x80",
             "- 1 125 169 8 __________________________________________",
             "- 1 20 179 10 10 Tage 3% Skonto, 30 Tage netto",
             "+ 1 125 149 10 Anzahlung",
             "+ 1 125 154 8 __________________________________________",
             "+ 1 125 159 10 Zahlungsbetrag",
             "+ 1 165 159 10 233,00 \x80",
             "+ 1 125 164 8 __________________________________________",
             "+ 1 20 174 10 10 Tage 3% Skonto, 30 Tage netto",
             "- 1 140 275 8 UST-ID: DE 123456789",
             "+ 1 140 275 8 UST-ID: DE152338654",
         }},
        {"02.06a-INVOICE_uncefact.xml",
         {
             "- 1 145 124 8 1",
             "- 1 165 124 8 -19",
             "+ 1 145 124 8 1,00",
             "+ 1 165 124 8 -19,00",
         }},
        {"03.04a-INVOICE_uncefact.xml",
         {
             "- 1 145 109 8 0,0258",
             "+ 1 145 109 8 0,02580",
             "- 1 145 129 8 0,0003",
             "+ 1 145 129 8 0,00030",
             "- 1 145 159 8 1,7",
             "- 1 165 159 8 1,7",
             "+ 1 145 159 8 1,70",
             "+ 1 165 159 8 1,70",
             "- 1 145 179 8 0,0008",
             "+ 1 145 179 8 0,00080",
             "- 1 165 239 10 39839",
             "+ 1 165 239 10 39839,00",
         }},
        {"03.05a-INVOICE_uncefact.xml",
         {
             "- 1 165 129 8 37736,9",
             "+ 1 165 129 8 37736,90",
         }},
        {"03.06a-INVOICE_uncefact.xml",
         {
             "- 1 20 20 10 Testhausen 12345",
             "+ 1 20 20 10 12345 Testhausen",
             "- 1 20 48 7 Teststra\xDF"
             "e  - Testhausen 12345",
             "+ 1 20 48 7 Teststra\xDF"
             "e  - 12345 Testhausen",
             "- 1 20 66 12 Testhausen 12345",
             "+ 1 20 66 12 12345 Testhausen",
             "- 1 20 285 8 Testhausen 12345",
             "+ 1 20 285 8 12345 Testhausen",
         }},
        {"03.07a-INVOICE_uncefact.xml",
         {
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
        {"01.01_comprehensive_test_uncefact.xml",
         {
             "- 1 20 56 12 [Buyer trading name]",
             "+ 1 20 56 12 [Buyer name]",
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
        {"01.02_comprehensive_test_uncefact.xml",
         {
             "- 1 20 56 12 [Buyer trading name]",
             "+ 1 20 56 12 [Buyer name]",
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
        {"01.03_comprehensive_test_uncefact.xml",
         {
             "- 1 20 56 12 [Buyer trading name]",
             "+ 1 20 56 12 [Buyer name]",
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
        {"01.04_comprehensive_test_uncefact.xml",
         {
             "- 1 20 56 12 [Buyer trading name]",
             "+ 1 20 56 12 [Buyer name]",
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
        {"01.05_minimal_test_uncefact.xml",
         {
             "- 1 110 109 8 30",
             "- 1 145 109 8 158,125",
             "+ 1 110 109 8 30,00000000000",
             "+ 1 145 109 8 158,1250000000",
         }},
        {"01.06_minimal_test_uncefact.xml",
         {
             "- 1 110 109 8 30",
             "+ 1 110 109 8 30,00000000000",
             "- 1 145 109 8 132,878",
             "+ 1 145 109 8 132,8780000000",
         }},
        {"02.01a-cvd_INVOICE_uncefact.xml",
         {
             "- 1 110 114 8 30",
             "+ 1 110 114 8 30,00000000000",
         }},
    };
    // The map is built once, on the first call, and is returned by reference, so the find result
    // and end() compared in the test come from the same map.
    return tabelle;
}

// Renders each CII sample of the corpus, demands a page of some size, and for each sample with a
// UBL twin compares the visible lines of both pages against the differences listed for that file.
TEST(Zwilling, CiiWieSeinUblZwilling) {
    // Counts only samples that have a UBL twin, which are the pairs compared.
    int paare = 0;
    for (const Zwilling& z : ciikorpus()) {
        SCOPED_TRACE(z.cii);
        std::vector<std::string> cii;
        try {
            // A sample that fails to render is recorded as a failure and skipped, so the remaining
            // samples are still checked.
            cii = sichtbar(rendereaufzeichnung(std::string(TOLVEK_CII_CORPUS) + "/" + z.cii));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not rendered: " << e.what();
            continue;
        }
        // More than 40 visible lines are required of every CII page, with or without a twin, so a
        // page that renders almost empty fails here.
        EXPECT_GT(cii.size(), 40U);
        // A sample without a twin is only checked for rendering.
        if (z.ubl.empty()) {
            continue;
        }
        ++paare;
        const std::vector<std::string> ubl =
            sichtbar(rendereaufzeichnung(std::string(TOLVEK_UBL_CORPUS) + "/" + z.ubl));
        // A pair that has no entry in the table must show no difference at all.
        const auto e = erwartet().find(z.cii);
        // The UBL page is the first argument, so its lines appear with "-" and the CII page's with
        // "+".
        const std::vector<std::string> d = unterschiede(ubl, cii);
        EXPECT_EQ(d, e == erwartet().end() ? std::vector<std::string>{} : e->second);
        // With this environment variable set, each pair's differences are printed in the layout of
        // a table entry, so that an accepted change can be copied into erwartet.
        if (std::getenv("TOLVEK_ZWILLINGE_ZEIGEN") != nullptr) {
            std::cout << "        {\"" << z.cii << "\",\n         {\n";
            for (const std::string& s : d) {
                std::cout << "             \"" << s << "\",\n";
            }
            std::cout << "         }},\n";
        }
    }
    // Exactly 40 pairs must have been compared, so a twin added to or lost from the corpus fails
    // the test.
    EXPECT_EQ(paare, 40);
    // Every listed pair is one of the corpus.
    for (const auto& [name, liste] : erwartet()) {
        const auto k = ciikorpus();
        EXPECT_TRUE(std::any_of(k.begin(), k.end(), [&](const Zwilling& z) {
            return z.cii == name && !z.ubl.empty();
        })) << name;
    }
}

}  // namespace
}  // namespace tolvek::test
