// The forms the sheet writes terms in, and the German names of the codes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "beiblatt/beiblattformen.h"
#include "codelisten/codelisten.h"

namespace tolvek {
namespace {

// Each case pairs what a formatter returns with the text the sheet should show. An ISO date
// becomes DD.MM.YYYY even with a zone offset after it, and a date already in that form passes
// through. "2025-3-1" lacks the two-digit month and day, so it stays exactly as written. A number
// gets the decimal comma and keeps its written digits, such as "-5,80" and "2,000".
TEST(Beiblattformen, DatumBetragMengeKennung) {
    // The Zahl carries the raw text, its parsed Dezimal and a unit. For "12,00" the parse is
    // empty, so betrag prints the text as written.
    const auto zahl = [](const char* text, const char* einheit) {
        return Zahl{text, Dezimal::lies(text), einheit};
    };
    const std::pair<std::string, std::string> faelle[] = {
        {datum("2025-03-10"), "10.03.2025"},
        {datum("2025-03-10+01:00"), "10.03.2025"},
        {datum("10.03.2025"), "10.03.2025"},
        {datum("2025-3-1"), "2025-3-1"},
        {betrag(zahl("1234.5", "EUR")), "1234,5 EUR"},
        {betrag(zahl("-5.80", "EUR")), "-5,80 EUR"},
        {betrag(zahl("12,00", "EUR")), "12,00 EUR"},  // no number: as written
        {menge(zahl("2.000", "HUR")), "2,000 Stunde (HUR)"},
        {menge(zahl("3", "XYZ")), "3 XYZ"},
        {prozent(zahl("19", "")), "19 %"},
        {kennung({"4000001000005", "0088", ""}), "4000001000005 (Schema 0088)"},
        {kennung({"47110000", "STI", "19"}), "47110000 (Schema STI, Version 19)"},
        {kennung({"L-900", "", ""}), "L-900"},
        {zeitraum({"2025-01-01", "2025-01-31"}), "01.01.2025 bis 31.01.2025"},
        {zeitraum({std::nullopt, "2025-01-31"}), "bis 31.01.2025"},
        {verbunden({"a", std::nullopt, "", "b"}), "a, b"},
        // Windows-1252 has the euro sign and the umlauts, not omega nor an emoji.
        {druckbar("5 \xCE\xA9, 3 \xE2\x82\xAC, M\xC3\xBCller \xF0\x9F\x98\x80!"),
         "5 ?, 3 \xE2\x82\xAC, M\xC3\xBCller ?!"},
        {druckbar("kaputt \xC3"), "kaputt \xC3"},
    };
    // Comparing pair by pair makes a failure show both strings.
    for (const auto& [ist, soll] : faelle) {
        EXPECT_EQ(ist, soll);
    }
}

// A coded payment-terms line is '#'-separated key=value fields. The percentage gets the decimal
// comma, and BASISBETRAG adds "auf" with the amount in the given currency.
TEST(Beiblattformen, SkontozeilenAlsSatz) {
    EXPECT_EQ(skontosatz("#SKONTO#TAGE=7#PROZENT=2.00#", "EUR"),
              "2,00 % Skonto bei Zahlung innerhalb von 7 Tagen");
    EXPECT_EQ(skontosatz("#SKONTO#TAGE=14#PROZENT=3#BASISBETRAG=100.50#", "EUR"),
              "3 % Skonto bei Zahlung innerhalb von 14 Tagen auf 100,50 EUR");
    // The currency is empty here, since a line without BASISBETRAG prints no amount.
    EXPECT_EQ(skontosatz("#VERZUG#TAGE=30#PROZENT=5.00#", ""),
              "5,00 % Verzugszinsen bei Zahlung nach 30 Tagen");
    // Anything else stays the caller's to print as written.
    EXPECT_EQ(skontosatz("Zahlbar sofort", "EUR"), std::nullopt);
    // TAGE without PROZENT is not a complete term, so nothing is built.
    EXPECT_EQ(skontosatz("#SKONTO#TAGE=7#", "EUR"), std::nullopt);
}

// A known code shows as its German name with the code in brackets. An unknown code, or an empty
// one, comes back unchanged.
TEST(Codelisten, DeutscherNameUndCode) {
    EXPECT_EQ(zahlungsart("58"),
              "SEPA-\xC3\x9C"
              "berweisung (58)");
    EXPECT_EQ(zahlungsart("59"), "SEPA-Lastschrift (59)");
    EXPECT_EQ(steuerkategorie("AE"), "Umkehrung der Steuerschuldnerschaft (AE)");
    EXPECT_EQ(belegartname("384"), "Rechnungskorrektur (384)");
    EXPECT_EQ(mengeneinheit("C62"),
              "St\xC3\xBC"
              "ck (C62)");
    EXPECT_EQ(notizthema("REG"), "Registerangaben (REG)");
    // The second argument picks the list: true for a charge, as with FC, false for an allowance,
    // as with 95.
    EXPECT_EQ(zuschlagsgrund("95", false), "Rabatt (95)");
    EXPECT_EQ(zuschlagsgrund("FC", true), "Frachtkosten (FC)");
    // A code no list knows shows as written.
    EXPECT_EQ(zahlungsart("999"), "999");
    EXPECT_EQ(steuerkategorie(""), "");
}

}  // namespace
}  // namespace tolvek
