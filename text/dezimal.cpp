#include "text/dezimal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "text/fehler.h"
#include "text/zahlen.h"

namespace tolvek {

namespace {

__extension__ using Ganz = __int128;

constexpr int kHoechststellen = 36;

// 10^0 .. 10^38, the powers an __int128 holds.
constexpr std::array<Ganz, 39> zehnerpotenzen() {
    std::array<Ganz, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}
constexpr std::array<Ganz, 39> kZehn = zehnerpotenzen();
// Every value carries fewer digits than this, so any two of them add without overflow and a
// comparison can scale one up to the other's decimals when it fits at all.
constexpr Ganz kGrenze = kZehn[kHoechststellen];

[[noreturn]] void zugross() {
    throw Exception("Die Zahl ist zu gro\xC3\x9F f\xC3\xBCr eine genaue Rechnung.");
}

Ganz betragvon(Ganz w) {
    return w < 0 ? -w : w;
}

// w * 10^n, or nothing when that does not fit.
std::optional<Ganz> hochgesetzt(Ganz w, int n) {
    Ganz r = w;
    while (n > 0) {
        const int schritt = std::min(n, 38);
        if (__builtin_mul_overflow(r, kZehn[static_cast<std::size_t>(schritt)], &r)) {
            return std::nullopt;
        }
        n -= schritt;
        if (r == 0) {
            return r;
        }
    }
    return r;
}

// zaehler / nenner (nenner > 0), rounded half up towards +infinity.
Ganz gerundetgeteilt(Ganz zaehler, Ganz nenner) {
    Ganz q = zaehler / nenner;
    Ganz r = zaehler % nenner;
    if (r < 0) {
        q -= 1;
        r += nenner;
    }
    if (r >= nenner - r) {
        q += 1;
    }
    return q;
}

// The decimal digits of w's magnitude ("0" for zero).
std::string ziffernvon(Ganz w) {
    std::string ziffern;
    Ganz rest = betragvon(w);
    do {
        ziffern += static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    std::reverse(ziffern.begin(), ziffern.end());
    return ziffern;
}

}  // namespace

Dezimal::Dezimal(int64_t ganz) : wert_(ganz) {}

std::optional<Dezimal> Dezimal::lies(std::string_view text) {
    const std::optional<Zahlteile> teile =
        zahlteile(text, {.separator = '.', .xmlleerraum = true, .exponent = false});
    if (!teile || (teile->ganz.empty() && teile->bruch.empty()) ||
        teile->bruch.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    Ganz wert = 0;
    int ziffern = 0;  // significant ones: from the first that is not 0
    for (const std::string_view teil : {teile->ganz, teile->bruch}) {
        for (const char c : teil) {
            if (ziffern > 0 || c != '0') {
                if (++ziffern > kHoechststellen) {
                    return std::nullopt;
                }
            }
            wert = wert * 10 + (c - '0');
        }
    }
    return Dezimal(teile->negativ ? -wert : wert, static_cast<int>(teile->bruch.size()));
}

Dezimal Dezimal::aufstellen(int stellen) const {
    if (stellen <= stellen_) {
        return *this;
    }
    const std::optional<Ganz> w = hochgesetzt(wert_, stellen - stellen_);
    if (!w || betragvon(*w) >= kGrenze) {
        zugross();
    }
    return Dezimal(*w, stellen);
}

Dezimal Dezimal::operator+(const Dezimal& b) const {
    const int stellen = std::max(stellen_, b.stellen_);
    const Ganz summe = aufstellen(stellen).wert_ + b.aufstellen(stellen).wert_;
    if (betragvon(summe) >= kGrenze) {
        zugross();
    }
    return Dezimal(summe, stellen);
}

Dezimal Dezimal::operator-(const Dezimal& b) const {
    return *this + (-b);
}

Dezimal Dezimal::operator*(const Dezimal& b) const {
    Ganz produkt = 0;
    int stellen = 0;
    if (__builtin_mul_overflow(wert_, b.wert_, &produkt) ||
        __builtin_add_overflow(stellen_, b.stellen_, &stellen) || betragvon(produkt) >= kGrenze) {
        zugross();
    }
    return Dezimal(produkt, stellen);
}

Dezimal Dezimal::operator-() const {
    return Dezimal(-wert_, stellen_);
}

std::optional<Dezimal> Dezimal::geteilt(const Dezimal& divisor, int stellen) const {
    if (divisor.wert_ == 0) {
        return std::nullopt;
    }
    stellen = std::max(stellen, 0);
    // (a / 10^sa) / (b / 10^sb) * 10^n = a * 10^(sb - sa + n) / b
    Ganz zaehler = divisor.wert_ < 0 ? -wert_ : wert_;
    Ganz nenner = betragvon(divisor.wert_);
    const long long hoch = static_cast<long long>(divisor.stellen_) - stellen_ + stellen;
    if (hoch >= 0) {
        const std::optional<Ganz> z = hoch > std::numeric_limits<int>::max()
                                          ? std::nullopt
                                          : hochgesetzt(zaehler, static_cast<int>(hoch));
        if (!z) {
            zugross();
        }
        zaehler = *z;
    } else {
        const std::optional<Ganz> n = -hoch > std::numeric_limits<int>::max()
                                          ? std::nullopt
                                          : hochgesetzt(nenner, static_cast<int>(-hoch));
        if (!n) {
            // The divisor's digits outgrow an __int128 while the dividend stays below 10^36:
            // the quotient is under half a unit of the last place kept.
            return Dezimal(0, stellen);
        }
        nenner = *n;
    }
    const Ganz q = gerundetgeteilt(zaehler, nenner);
    if (betragvon(q) >= kGrenze) {
        zugross();
    }
    return Dezimal(q, stellen);
}

Dezimal Dezimal::gerundet(int stellen) const {
    stellen = std::max(stellen, 0);
    if (stellen >= stellen_) {
        return aufstellen(stellen);
    }
    const int weg = stellen_ - stellen;
    if (weg > 38) {
        // Every digit is dropped and the value is below half a unit of the last place kept.
        return Dezimal(0, stellen);
    }
    return Dezimal(gerundetgeteilt(wert_, kZehn[static_cast<std::size_t>(weg)]), stellen);
}

Dezimal Dezimal::betrag() const {
    return Dezimal(betragvon(wert_), stellen_);
}

std::strong_ordering Dezimal::operator<=>(const Dezimal& b) const {
    const int sa = wert_ < 0 ? -1 : (wert_ > 0 ? 1 : 0);
    const int sb = b.wert_ < 0 ? -1 : (b.wert_ > 0 ? 1 : 0);
    if (sa != sb || sa == 0) {
        return sa <=> sb;
    }
    // Same sign: scale the one with fewer decimals. When that overflows, its magnitude is the
    // larger one, since the other stays below 10^36.
    if (stellen_ == b.stellen_) {
        return wert_ <=> b.wert_;
    }
    if (stellen_ < b.stellen_) {
        const std::optional<Ganz> a = hochgesetzt(wert_, b.stellen_ - stellen_);
        if (!a) {
            return sa > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
        }
        return *a <=> b.wert_;
    }
    const std::optional<Ganz> c = hochgesetzt(b.wert_, stellen_ - b.stellen_);
    if (!c) {
        return sa > 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return wert_ <=> *c;
}

std::string Dezimal::text(int stellen, char separator) const {
    stellen = std::max(stellen, 0);
    const Dezimal r = stellen < stellen_ ? gerundet(stellen) : *this;
    // Zeros appended as text: a long number is printed, not refused.
    std::string ziffern = ziffernvon(r.wert_);
    ziffern.append(static_cast<std::size_t>(stellen - r.stellen_), '0');
    return festkomma(r.wert_ < 0, ziffern, static_cast<std::size_t>(stellen), separator);
}

std::string Dezimal::mitkomma(int stellen) const {
    return text(stellen, decimalseparator());
}

}  // namespace tolvek
