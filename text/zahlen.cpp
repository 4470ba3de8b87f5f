#include "text/zahlen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "text/fehler.h"
#include "text/xmlname.h"

namespace tolvek {

namespace {

bool istziffer(char c) {
    return c >= '0' && c <= '9';
}

// Reads a text from left to right, one kind of byte at a time.
class Leser {
  public:
    explicit Leser(std::string_view t) : t_(t) {}

    void leerzeichen(bool xml) {
        while (i_ < t_.size() && (t_[i_] == ' ' || (xml && leerraum(t_[i_])))) {
            ++i_;
        }
    }

    bool nimm(char c) {
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    // An optional "+" or "-"; true for "-".
    bool vorzeichen() {
        if (nimm('-')) {
            return true;
        }
        nimm('+');
        return false;
    }

    std::string_view ziffern() {
        const std::size_t anfang = i_;
        while (i_ < t_.size() && istziffer(t_[i_])) {
            ++i_;
        }
        return t_.substr(anfang, i_ - anfang);
    }

    bool amende() const { return i_ == t_.size(); }

  private:
    std::string_view t_;
    std::size_t i_ = 0;
};

// The power of ten of the first non-zero digit of the magnitude (0 for zero), with the
// exponent capped far beyond the range of a double.
long groessenordnung(const Zahlteile& z) {
    long e = 0;
    for (char c : z.exponent) {
        e = std::min(e * 10 + (c - '0'), 100000000L);
    }
    if (z.exponentnegativ) {
        e = -e;
    }
    const std::size_t erste = z.ganz.find_first_not_of('0');
    if (erste != std::string_view::npos) {
        return static_cast<long>(z.ganz.size() - erste) - 1 + e;
    }
    const std::size_t ersteimbruch = z.bruch.find_first_not_of('0');
    if (ersteimbruch == std::string_view::npos) {
        return 0;
    }
    return -static_cast<long>(ersteimbruch) - 1 + e;
}

// The magnitude in the notation std::from_chars reads, which never looks at a locale.
std::string normalform(const Zahlteile& z) {
    std::string normal;
    normal.reserve(z.ganz.size() + z.bruch.size() + z.exponent.size() + 4);
    normal += z.ganz.empty() ? std::string_view("0") : z.ganz;
    if (!z.bruch.empty()) {
        normal += '.';
        normal += z.bruch;
    }
    if (!z.exponent.empty()) {
        normal += 'e';
        if (z.exponentnegativ) {
            normal += '-';
        }
        normal += z.exponent;
    }
    return normal;
}

// The conversion of the magnitude: nullopt when it is too large for a double; a magnitude too
// small to be told from zero is zero.
std::optional<double> betragvon(const Zahlteile& z) {
    const std::string normal = normalform(z);
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(normal.data(), normal.data() + normal.size(), wert);
    if (fehler == std::errc::result_out_of_range) {
        if (groessenordnung(z) > 0) {
            return std::nullopt;
        }
        wert = 0.0;
    } else if (fehler != std::errc() || ende != normal.data() + normal.size()) {
        return std::nullopt;
    }
    if (std::isinf(wert)) {
        return std::nullopt;
    }
    return wert;
}

// Decimal digits of a magnitude; ziffern[0] stands for 10^exponent.
struct Ziffernfolge {
    std::string ziffern;
    int exponent = 0;
};

// 18 significant digits of a finite, non-negative x, exact and free of any locale.
Ziffernfolge signifikant(double x) {
    char puffer[64];
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::scientific, 17);
    Ziffernfolge f;
    f.ziffern.reserve(18);
    const char* p = puffer;
    for (; p != ergebnis.ptr && *p != 'e'; ++p) {
        if (istziffer(*p)) {
            f.ziffern += *p;
        }
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), ergebnis.ptr, f.exponent);
    return f;
}

// The rounding: the digits down to 10^-2, at most ten of them, halves away from zero. A carry
// may add a leading digit; no digit is left when the magnitude rounds to nothing.
Ziffernfolge gerundet(const Ziffernfolge& f) {
    const int behalten = std::min(f.exponent + 3, 10);
    Ziffernfolge r{{}, f.exponent};
    if (behalten < 0) {
        return r;
    }
    const auto n = static_cast<std::size_t>(behalten);
    r.ziffern = f.ziffern.substr(0, n);
    if (f.ziffern[n] < '5') {
        return r;
    }
    std::size_t k = n;
    while (k > 0 && r.ziffern[k - 1] == '9') {
        r.ziffern[--k] = '0';
    }
    if (k > 0) {
        ++r.ziffern[k - 1];
    } else {
        r.ziffern.insert(r.ziffern.begin(), '1');
        ++r.exponent;
    }
    return r;
}

// The layout from 10^10 on: one digit, the separator and the other digits without trailing
// zeros, then the exponent.
Text exponentform(const Ziffernfolge& f, const Text& vorzeichen) {
    const std::size_t letzte = f.ziffern.find_last_not_of('0');
    std::string t = vorzeichen + f.ziffern[0];
    if (letzte > 0) {
        t += decimalseparator();
        t.append(f.ziffern, 1, letzte);
    }
    return t + "E+" + std::to_string(f.exponent);
}

// The layout below 10^10: every digit down to 10^0 (one zero when there is none), the
// separator and the digits for 10^-1 and 10^-2.
Text zweistellig(const Ziffernfolge& f, bool negativ) {
    std::string ziffern;
    // The digit for 10^i sits at ziffern[exponent - i], zero where none was kept.
    for (int i = std::max(f.exponent, 0); i >= -2; --i) {
        const int k = f.exponent - i;
        ziffern += k >= 0 && k < static_cast<int>(f.ziffern.size())
                       ? f.ziffern[static_cast<std::size_t>(k)]
                       : '0';
    }
    return festkomma(negativ, ziffern, 2, decimalseparator());
}

}  // namespace

std::optional<Zahlteile> zahlteile(std::string_view t, Zahlform form) {
    Leser l(t);
    Zahlteile z;
    l.leerzeichen(form.xmlleerraum);
    z.negativ = l.vorzeichen();
    z.ganz = l.ziffern();
    z.mitseparator = l.nimm(form.separator);
    if (z.mitseparator) {
        z.bruch = l.ziffern();
    }
    if (form.exponent && (l.nimm('E') || l.nimm('e'))) {
        z.exponentnegativ = l.vorzeichen();
        z.exponent = l.ziffern();
    }
    l.leerzeichen(form.xmlleerraum);
    if (!l.amende()) {
        return std::nullopt;
    }
    return z;
}

double parsenumber(const Text& s) {
    // A NUL byte ends the text; the message still shows everything that was passed in.
    const std::string_view t(s.data(), std::min(s.size(), s.find('\0')));
    std::optional<Zahlteile> teile =
        zahlteile(t, {.separator = decimalseparator(), .xmlleerraum = false, .exponent = true});
    // The separator alone is a number (0); a sign or an exponent alone is none.
    if (teile && teile->ganz.empty() && !teile->mitseparator) {
        teile.reset();
    }
    const std::optional<double> wert = teile ? betragvon(*teile) : std::nullopt;
    if (!wert) {
        keinezahl(s);
    }
    return teile->negativ ? -*wert : *wert;
}

void keinezahl(const Text& s) {
    throw EConvertError("'" + s + "' ist kein gültiger Gleitkommawert");
}

double addiere(double summe, double summand, const Text& betrag) {
    const double neu = summe + summand;
    if (!std::isfinite(neu)) {
        keinezahl(betrag);
    }
    return neu;
}

Text festkomma(bool negativ, std::string_view ziffern, std::size_t stellen, char separator) {
    // Zeros in front up to one digit more than the decimals.
    std::string alle(ziffern.size() <= stellen ? stellen + 1 - ziffern.size() : 0, '0');
    alle += ziffern;
    Text t = negativ ? "-" : "";
    t.append(alle, 0, alle.size() - stellen);
    if (stellen > 0) {
        t += separator;
        t.append(alle, alle.size() - stellen, stellen);
    }
    return t;
}

Text formatamount(double x) {
    if (std::isnan(x)) {
        return "NAN";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-INF" : "INF";
    }
    const Ziffernfolge f = gerundet(signifikant(std::fabs(x)));
    if (f.ziffern.find_first_not_of('0') == std::string::npos) {
        return std::string("0") + decimalseparator() + "00";
    }
    return f.exponent >= 10 ? exponentform(f, x < 0 ? "-" : "") : zweistellig(f, x < 0);
}

Text dezimalkomma(const Text& betrag) {
    return replaceall(betrag, ".", Text(1, decimalseparator()));
}

}  // namespace tolvek
