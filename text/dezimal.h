#pragma once
// An exact decimal number for amounts, quantities and rates: the XML's decimal text is read as
// it is written, so 0.1 + 0.2 is 0.3 and nothing is lost to binary fractions.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

class Dezimal {
  public:
    // Zero.
    Dezimal() = default;
    // A whole number.
    explicit Dezimal(int64_t ganz);

    // The text of an xs:decimal: an optional sign, digits with at most one "." among them
    // ("12", "-0.50", ".5", "5."), white space around it allowed as XML collapses it. Anything
    // else (an exponent, a comma, a blank inside, no digit, more than 36 significant digits)
    // gives nothing.
    static std::optional<Dezimal> lies(std::string_view text);

    // Exact sums, differences and products. A result beyond 36 significant digits raises
    // tolvek::Exception ("Die Zahl ist zu groß für eine genaue Rechnung.").
    Dezimal operator+(const Dezimal& b) const;
    Dezimal operator-(const Dezimal& b) const;
    Dezimal operator*(const Dezimal& b) const;
    Dezimal operator-() const;
    Dezimal& operator+=(const Dezimal& b) { return *this = *this + b; }
    Dezimal& operator-=(const Dezimal& b) { return *this = *this - b; }
    // The quotient rounded half up to the given number of decimals; nothing for a divisor 0.
    std::optional<Dezimal> geteilt(const Dezimal& divisor, int stellen) const;

    // Rounded to that many decimals, half up towards +infinity (2.345 -> 2.35, -2.345 -> -2.34).
    Dezimal gerundet(int stellen = 2) const;
    Dezimal betrag() const;  // the absolute value
    bool istnull() const { return wert_ == 0; }
    bool negativ() const { return wert_ < 0; }

    // Compared by value: 1.50 == 1.5.
    std::strong_ordering operator<=>(const Dezimal& b) const;
    bool operator==(const Dezimal& b) const { return (*this <=> b) == 0; }

    // With that separator and that many decimals, rounded half up as gerundet rounds, zeros
    // appended where it carries fewer ("1234.50"; "-0,01"); no thousands separators.
    std::string text(int stellen, char separator) const;
    // With a "." and exactly the decimals it carries ("12.50", "-3", "0.005").
    std::string text() const { return text(stellen_, '.'); }
    // With the decimal comma, rounded half up to that many decimals ("1234,50"; "-0,01").
    std::string mitkomma(int stellen) const;
    // With the decimal comma and exactly the decimals it carries.
    std::string mitkomma() const { return mitkomma(stellen_); }

    int stellen() const { return stellen_; }

  private:
    __extension__ using Ganz = __int128;
    Dezimal(Ganz wert, int stellen) : wert_(wert), stellen_(stellen) {}
    Dezimal aufstellen(int stellen) const;  // the same value with more decimals

    Ganz wert_ = 0;    // the digits without the point
    int stellen_ = 0;  // how many of them stand behind it
};

}  // namespace tolvek
