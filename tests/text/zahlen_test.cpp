// Number texts: the grammar of parsenumber, the rounding of formatamount, and that neither
// follows the regional setting.

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "text/fehler.h"
#include "text/zahlen.h"

namespace tolvek {
namespace {

using namespace std::string_literals;

// nullopt asks for the error path of pruefe rather than a value.
struct Zahl {
    Text s;
    std::optional<double> wert;  // nullopt: EConvertError
};

// The value is compared with exact equality, so parsenumber must give the very double the literal
// in the table gives.
void pruefe(const Zahl& f) {
    SCOPED_TRACE("'" + f.s + "'");
    if (f.wert) {
        EXPECT_EQ(parsenumber(f.s), *f.wert);
    } else {
        // Any return from parsenumber counts as a failure; only EConvertError with the exact
        // message passes.
        try {
            parsenumber(f.s);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            // The message shows the whole text passed in, spaces included.
            EXPECT_EQ(e.what(), "'" + f.s + "' ist kein gültiger Gleitkommawert");
        }
    }
}

// The decimal mark is the comma and a point is rejected; blanks may surround the text but tabs may
// not. One side of the comma may be empty, "," alone gives 0, and an exponent without digits is
// ignored. Results that overflow are errors while underflow gives 0; "0E999999999999" is 0, not an
// error. A NUL ends the text. "100000000000000000000E-1" reads as 1e20 times 0.1, which is 1e19.
TEST(Parsenumber, GrammarWithComma) {
    const Zahl faelle[] = {
        {"19,00", 19.0},
        {"  7,5  ", 7.5},
        {"+3", 3.0},
        {"-0,5", -0.5},
        {"-,5", -0.5},
        {"5,", 5.0},
        {",", 0.0},
        {"007", 7.0},
        {"0,1", 0.1},
        {"2,675", 2.675},
        {"1E3", 1000.0},
        {"1e-2", 0.01},
        {"2,5E+2", 250.0},
        {"2E", 2.0},
        {"2E-", 2.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1E-400", 0.0},
        {"0E999999999999", 0.0},
        {"0,000001E308", 1e302},
        {"5\0junk"s, 5.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"E5", std::nullopt},
        {"1.234,56", std::nullopt},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12a", std::nullopt},
        {"\t5", std::nullopt},
        {"5\t", std::nullopt},
        {"--5", std::nullopt},
        {"5E+-1", std::nullopt},
        {"\x80 5", std::nullopt},
        {"1E400", std::nullopt},
        {"-1E400", std::nullopt},
        {"100000000000000000000E-1", 1e19},
        {"1" + std::string(400, '0') + "E-5", std::nullopt},
    };
    // Each row is checked on its own, with the input text as its trace.
    for (const Zahl& f : faelle) {
        pruefe(f);
    }
}

// Rounding is half away from zero at two decimals or ten significant digits, whichever is coarser.
// 123456789.99 has eleven digits and rounds to 123456790,00; 1234567890.123 keeps no decimals.
// 0.125 is exact and gives 0,13, while 1.005, 0.015 and 0.995 are stored just below their halves
// and round down. A result of zero never shows a minus sign.
TEST(Formatamount, RoundsHalfAwayFromZeroAtTwoDecimalsOrTenDigits) {
    struct Fall {
        double x;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {19, "19,00"},
        {1234.5, "1234,50"},
        {0.005, "0,01"},
        {-0.005, "-0,01"},
        {-0.001, "0,00"},
        {2.675, "2,67"},  // the nearest double lies just below
        {123456789.99, "123456790,00"},
        {0, "0,00"},
        {-0.0, "0,00"},
        {0.004999, "0,00"},
        {1e-20, "0,00"},
        {-1e-20, "0,00"},
        {0.995, "0,99"},
        {0.125, "0,13"},
        {-0.125, "-0,13"},
        {0.015, "0,01"},
        {1.005, "1,00"},
        {999.995, "1000,00"},
        {0.5, "0,50"},
        {9.999, "10,00"},
        {12345678.125, "12345678,13"},
        {1234567890.123, "1234567890,00"},
        {9999999999.4, "9999999999,00"},
        {-42.1, "-42,10"},
        {1e-3, "0,00"},
        {6e-3, "0,01"},
    };
    // The expected text doubles as the trace label for each row.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        EXPECT_EQ(formatamount(f.x), f.erwartet);
    }
}

// 12345678901 keeps ten significant digits, 1,234567890, and drops the trailing zero, giving
// "1,23456789E+10"; whole mantissas such as 1E+10 show no comma.
TEST(Formatamount, ScientificFromTenIntegerDigitsOn) {
    EXPECT_EQ(formatamount(1e10), "1E+10");
    EXPECT_EQ(formatamount(9999999999.996), "1E+10");  // the carry adds the eleventh digit
    EXPECT_EQ(formatamount(1.5e15), "1,5E+15");
    EXPECT_EQ(formatamount(-2.5e12), "-2,5E+12");
    EXPECT_EQ(formatamount(12345678901.0), "1,23456789E+10");
    EXPECT_EQ(formatamount(1e300), "1E+300");
}

// The step 0.37 reaches many cent fractions; 1e-9 leaves room for the error the repeated addition
// builds into x.
TEST(Formatamount, ParsesBackToTheRoundedValue) {
    // Whatever is written with two decimals reads back within half a cent.
    for (double x = -1000.0; x <= 1000.0; x += 0.37) {
        const double y = parsenumber(formatamount(x));
        EXPECT_NEAR(y, x, 0.005 + 1e-9) << x;
    }
}

// The document writes amounts with "."; the layout prints and sums them with the separator.
TEST(Dezimalkomma, EveryPointBecomesTheSeparator) {
    // Every point is replaced, even several; commas already present and texts without a point stay
    // as they are.
    const std::pair<Text, Text> faelle[] = {
        {"1234.56", "1234,56"}, {"-0.5", "-0,5"}, {"1.234.5", "1,234,5"},
        {"19", "19"},           {"7,00", "7,00"}, {"", ""},
    };
    for (const auto& [ein, aus] : faelle) {
        SCOPED_TRACE(ein);
        EXPECT_EQ(dezimalkomma(ein), aus);
    }
    // The converted text is readable by parsenumber, exponent included.
    EXPECT_EQ(parsenumber(dezimalkomma("1234.56")), 1234.56);
    EXPECT_EQ(parsenumber(dezimalkomma("-2.5E2")), -250.0);
}

// newlocale only probes whether the name is installed; the process locale is not touched, and
// freelocale releases the probe.
bool installiert(const char* name) {
    locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) {
        return false;
    }
    freelocale(loc);
    return true;
}

// The document is German: a regional setting whose decimal mark is "." changes nothing.
TEST(Zahlen, GleichUnterJedemLocale) {
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string vorher = setlocale(LC_ALL, nullptr);
    for (const char* name : {"C", "C.UTF-8", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"}) {
        // Locales missing on the machine are skipped, so the test still runs where only "C"
        // exists.
        if (!installiert(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        ASSERT_NE(setlocale(LC_ALL, name), nullptr);
        EXPECT_EQ(parsenumber("11,78"), 11.78);
        EXPECT_EQ(formatamount(2180.0), "2180,00");
        // A point stays an error even where the regional setting uses a point.
        pruefe({"11.78", std::nullopt});
    }
    // The original setting is restored so later tests run under it.
    setlocale(LC_ALL, vorher.c_str());
}

}  // namespace
}  // namespace tolvek
