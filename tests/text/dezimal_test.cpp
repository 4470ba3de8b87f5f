// The exact decimal: what it reads and refuses, its sums and products, the rounding half up
// towards +infinity, and that every overflow is the program's own error.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "text/dezimal.h"
#include "text/fehler.h"

namespace tolvek {
namespace {

using namespace std::string_literals;

// Reads through Dezimal::lies and, on a refusal, records a non-fatal failure and returns
// Dezimal(), which writes "0", so one bad case does not stop the remaining checks.
Dezimal z(const std::string& text) {
    const std::optional<Dezimal> d = Dezimal::lies(text);
    if (!d) {
        ADD_FAILURE() << "'" << text << "' did not read";
        return Dezimal();
    }
    return *d;
}

// Thirty-six significant digits, the most lies accepts: a thirty-seventh digit is refused in
// VerweigertWasKeinXsDecimalIst.
const std::string k36 = "123456789012345678901234567890123456";
// The largest 36-digit value, so adding 1 or any decimal to it overflows in
// UeberlaufIstDerEigeneFehler.
const std::string k36neunen(36, '9');

TEST(Dezimal, LiestUndSchreibtMitDenEigenenStellen) {
    struct Fall {
        std::string eingabe, text, komma;
    };
    // Each case gives the input, text() with a point and mitkomma() with a comma; trailing zeros
    // as written are kept, e.g. "12.50" stays "12.50", while a plus sign and leading zeros are
    // dropped.
    const Fall faelle[] = {
        {"12", "12", "12"},
        {"12.50", "12.50", "12,50"},
        {"-0.50", "-0.50", "-0,50"},
        {"+3.10", "3.10", "3,10"},
        {".5", "0.5", "0,5"},
        {"5.", "5", "5"},
        {"007.0", "7.0", "7,0"},
        {"-0.00", "0.00", "0,00"},  // no negative zero
        {" \t\r\n7.5 \n", "7.5", "7,5"},
        {"0.005", "0.005", "0,005"},
        {k36, k36, k36},
        {"-1234567890123456789012345.67890123456", "-1234567890123456789012345.67890123456",
         "-1234567890123456789012345,67890123456"},
        // Leading zeros are no significant digits, wherever they stand.
        {std::string(50, '0') + "42", "42", "42"},
        {"0." + std::string(45, '0') + "1", "0." + std::string(45, '0') + "1",
         "0," + std::string(45, '0') + "1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("'" + f.eingabe + "'");
        const Dezimal d = z(f.eingabe);
        EXPECT_EQ(d.text(), f.text);
        EXPECT_EQ(d.mitkomma(), f.komma);
    }
    // The int64_t constructor also takes the lowest int64_t, whose magnitude no positive int64_t
    // can hold.
    EXPECT_EQ(Dezimal(-5).text(), "-5");
    EXPECT_EQ(Dezimal(std::numeric_limits<int64_t>::min()).text(), "-9223372036854775808");
    EXPECT_EQ(Dezimal().text(), "0");
}

TEST(Dezimal, VerweigertWasKeinXsDecimalIst) {
    // Digits are counted with written trailing zeros but without leading zeros: "1." plus 36 zeros
    // has 37 digits and is refused, and "-0.0000" + k36 + "7" has 37 significant digits behind its
    // leading zeros.
    const std::string faelle[] = {
        "",
        "   ",
        "-",
        "+",
        ".",
        "-.",
        "1e3",
        "1E-2",
        "1,5",
        "1.234,56",
        "1 000",
        "1. 5",
        "1.2.3",
        "--5",
        "+-5",
        "12a",
        "0x10",
        "NaN",
        "INF",
        "\v5",  // not white space XML collapses
        "5\0"s,
        "\xC2\xA0"
        "5",                                      // no-break space
        "1234567890123456789012345678901234567",  // 37 significant digits
        "1." + std::string(36, '0'),              // trailing zeros count: they are written
        "-0.0000" + k36 + "7",
    };
    for (const std::string& f : faelle) {
        EXPECT_FALSE(Dezimal::lies(f).has_value()) << "'" << f << "'";
    }
}

TEST(Dezimal, RechnetGenau) {
    struct Fall {
        std::string a;
        char op;
        std::string b, ergebnis;
    };
    // A sum keeps the larger scale, so "1.50" - "1.5" gives "0.00"; a product adds the scales, so
    // "1.5" * "-0.25" has 1 + 2 = 3 decimals, "-0.375".
    const Fall faelle[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"12.5", '+', "0.25", "12.75"},
        {"-3.10", '+', "1", "-2.10"},
        {"1.50", '-', "1.5", "0.00"},
        {"0", '-', "0.01", "-0.01"},
        {"-2.5", '-', "-2.5", "0.0"},
        {k36neunen, '-', k36neunen, "0"},
        {"-" + k36neunen, '+', "1", "-" + std::string(35, '9') + "8"},
        {"100.00", '*', "19", "1900.00"},
        {"1.5", '*', "-0.25", "-0.375"},
        {"-1.5", '*', "-2", "3.0"},
        {"0.001", '*', "0.001", "0.000001"},
        {"1000000000000000000", '*', "100000000000000000", "100000000000000000000000000000000000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.a + " " + f.op + " " + f.b);
        const Dezimal a = z(f.a);
        const Dezimal b = z(f.b);
        // The op character picks the operator: '+', '-' and anything else, which in these cases is
        // '*'.
        const Dezimal r = f.op == '+' ? a + b : f.op == '-' ? a - b : a * b;
        EXPECT_EQ(r.text(), f.ergebnis);
    }
    // 10.00 + 0.005 = 10.005 takes scale 3, and subtracting 5 keeps it: 5.005.
    Dezimal summe = z("10.00");
    summe += z("0.005");
    summe -= z("5");
    EXPECT_EQ(summe.text(), "5.005");
    EXPECT_EQ((-z("3.10")).text(), "-3.10");
    EXPECT_EQ(z("-3.10").betrag().text(), "3.10");
}

// Rounding is half up towards +infinity, as the invoice rules round: a negative half rounds
// towards zero.
TEST(Dezimal, RundetHalbNachOben) {
    struct Fall {
        std::string zahl;
        int stellen;
        std::string gerundet, komma;
    };
    // Half goes towards +infinity: -2.345 becomes -2.34 and -0.005 becomes 0.00 without a minus,
    // but -9.9951 lies below the half and becomes -10.00.
    const Fall faelle[] = {
        {"2.345", 2, "2.35", "2,35"},
        {"-2.345", 2, "-2.34", "-2,34"},
        {"-0.005", 2, "0.00", "0,00"},
        {"0.005", 2, "0.01", "0,01"},
        {"-0.006", 2, "-0.01", "-0,01"},
        {"2.344999", 2, "2.34", "2,34"},
        {"9.995", 2, "10.00", "10,00"},
        {"-9.995", 2, "-9.99", "-9,99"},
        {"-9.9951", 2, "-10.00", "-10,00"},
        {"1234.5", 0, "1235", "1235"},
        {"-1234.5", 0, "-1234", "-1234"},
        {"1234.5", 2, "1234.50", "1234,50"},
        {"7", 2, "7.00", "7,00"},
        {"0.5", -1, "1", "1"},  // fewer than no decimals are none
        {"0." + std::string(40, '0') + "5", 2, "0.00", "0,00"},
        {"0." + std::string(35, '9'), 2, "1.00", "1,00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahl + " auf " + std::to_string(f.stellen));
        EXPECT_EQ(z(f.zahl).gerundet(f.stellen).text(), f.gerundet);
        // mitkomma(stellen) must round exactly as gerundet(stellen) does, and differ only in the
        // comma.
        EXPECT_EQ(z(f.zahl).mitkomma(f.stellen), f.komma);
    }
    // Without an argument gerundet rounds to two decimals.
    EXPECT_EQ(z("2.345").gerundet().text(), "2.35");
    // Printing with more decimals than a full number can carry pads the text, it does not
    // refuse.
    EXPECT_EQ(z(k36neunen).mitkomma(2), k36neunen + ",00");
}

// The VAT of a line or a group: amount times rate, divided by 100, to cents.
TEST(Dezimal, SteuerAusBetragMalSatz) {
    struct Fall {
        std::string betrag, satz, steuer;
    };
    // For example, 123.45 * 19 = 2345.55, divided by 100 is 23.4555, which gives 23.46; -0.50 * 1
    // / 100 = -0.005 is a negative half and rounds up to 0.00.
    const Fall faelle[] = {
        {"100.00", "19", "19.00"},
        {"123.45", "19", "23.46"},
        {"123.45", "7", "8.64"},
        {"200.00", "16.5", "33.00"},
        {"19.99", "16.5", "3.30"},
        {"50.00", "0", "0.00"},
        {"-123.45", "19", "-23.46"},
        {"0.50", "1", "0.01"},
        {"-0.50", "1", "0.00"},
        {"1.00", "7.00", "0.07"},
        {"1234567.89", "19", "234567.90"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.betrag + " * " + f.satz + " %");
        // geteilt rounds the quotient to the given decimals and returns an optional, which is
        // empty for a zero divisor, as TeiltGerundet checks at its end.
        const std::optional<Dezimal> steuer = (z(f.betrag) * z(f.satz)).geteilt(Dezimal(100), 2);
        ASSERT_TRUE(steuer.has_value());
        EXPECT_EQ(steuer->text(), f.steuer);
    }
}

TEST(Dezimal, TeiltGerundet) {
    struct Fall {
        std::string a, b;
        int stellen;
        std::string quotient;
    };
    // Same rounding as gerundet: 1/8 = 0.125 gives 0.13, but -1/8 = -0.125 gives -0.12.
    const Fall faelle[] = {
        {"10", "3", 2, "3.33"},
        {"-10", "3", 2, "-3.33"},
        {"2", "3", 2, "0.67"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.12"},
        {"1", "-8", 2, "-0.12"},
        {"-1", "-8", 2, "0.13"},
        {"1.000", "0.5", 0, "2"},
        {"0.0001", "3", 6, "0.000033"},
        {"1", "3", 30, "0." + std::string(30, '3')},
        {"1", "1" + std::string(35, '0'), 2, "0.00"},
        {"-0." + std::string(40, '0') + "5", "1", 0, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.a + " / " + f.b);
        const std::optional<Dezimal> q = z(f.a).geteilt(z(f.b), f.stellen);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->text(), f.quotient);
    }
    // A divisor written with decimals is still zero: no value, and no exception.
    EXPECT_FALSE(z("1").geteilt(z("0.00"), 2).has_value());
}

TEST(Dezimal, VergleichtNachWert) {
    // Equality goes by value, so scales and the sign of zero are ignored.
    EXPECT_EQ(z("1.50"), z("1.5"));
    EXPECT_EQ(z("-0.00"), z("0"));
    EXPECT_NE(z("1.51"), z("1.5"));
    EXPECT_LT(z("-1"), z("0.5"));
    EXPECT_LT(z("-0.1"), z("-0.099"));
    EXPECT_GT(z("0.1"), z("0.099"));
    EXPECT_LT(z("0"), z("0.001"));
    EXPECT_GT(z("0"), z("-0.001"));
    // Decimals too far apart to scale one number onto the other's are still compared.
    const Dezimal klein = z("0." + std::string(40, '0') + "1");
    // klein has 41 decimals; bringing k36 onto that scale would need 77 digits, yet the comparison
    // must still answer.
    EXPECT_GT(z(k36), klein);
    EXPECT_LT(klein, z(k36));
    EXPECT_LT(-z(k36), -klein);
    EXPECT_GT(-klein, -z(k36));
    EXPECT_TRUE(z("0.000").istnull());
    EXPECT_TRUE(z("-0.01").negativ());
    EXPECT_FALSE(z("-0.00").negativ());
}

TEST(Dezimal, UeberlaufIstDerEigeneFehler) {
    const Dezimal gross = z(k36neunen);
    const Dezimal klein = z("0." + std::string(40, '0') + "1");
    // Each lambda needs more than 36 digits: e.g. gross * 1.0 has 37 digits, 1 + klein needs 42,
    // gross.gerundet(2) needs 38 and 1/3 to 40 decimals needs 40.
    const std::function<void()> faelle[] = {
        [&] { (void)(gross + Dezimal(1)); },
        [&] { (void)(-gross - Dezimal(1)); },
        [&] { (void)(gross * gross); },  // beyond an __int128 itself
        [&] { (void)(z("1000000000000000000") * z("1000000000000000000")); },
        [&] { (void)(gross * z("1.0")); },    // the written zero is a digit of the product
        [&] { (void)(Dezimal(1) + klein); },  // 1 to 41 decimals
        [&] { (void)(gross + z("0.1")); },    // the sum needs a 37th digit
        [&] { (void)gross.gerundet(2); },
        [&] { (void)gross.geteilt(z("0.001"), 0); },
        [&] { (void)Dezimal(1).geteilt(Dezimal(3), 40); },
    };
    // The traced number tells which lambda failed to throw.
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(nummer++);
        try {
            fall();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Die Zahl ist zu gro\xC3\x9F f\xC3\xBCr eine genaue Rechnung.");
        }
    }
}

}  // namespace
}  // namespace tolvek
