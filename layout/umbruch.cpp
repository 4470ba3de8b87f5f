// Wrapping measures each character as it will be printed, but cuts the text as written: a
// reference such as "&amp;" or a UTF-8 sequence is one character and never split, and the
// rows go to placing unnormalised, as every other text does.
#include "layout/umbruch.h"

#include <cstddef>

#include "layout/textbreite.h"
#include "text/clear.h"

namespace tolvek {

namespace {

// One character as written: its bytes [von, bis) and its advance.
struct Zeichen {
    std::size_t von;
    std::size_t bis;
    int64_t breite;
    bool leer;  // a blank, where a line may be wrapped
};

// Where the character at t[i] ends: behind the ";" of a reference, behind the continuation
// bytes of a UTF-8 sequence, else behind the byte.
std::size_t zeichenende(const Text& t, std::size_t i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b == '&') {
        for (std::size_t k = i + 1; k < t.size() && k < i + 32; ++k) {
            const char c = t[k];
            if (c == ';') {
                return k + 1;
            }
            if (c == '&' || c == ' ' || c == '\n' || c == '\r') {
                break;
            }
        }
        return i + 1;
    }
    const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    std::size_t k = i + 1;
    while (k < i + n && k < t.size() && (static_cast<unsigned char>(t[k]) & 0xC0u) == 0x80u) {
        ++k;
    }
    return k;
}

// The lines of the text, each as its characters; a line break belongs to no line.
std::vector<std::vector<Zeichen>> zeilen(const Text& t) {
    std::vector<std::vector<Zeichen>> ergebnis(1);
    bool nachcr = false;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t bis = zeichenende(t, i);
        const Text klar =
            bis == i + 1 && t[i] != '&' ? Text(1, t[i]) : tolvek::clear(t.substr(i, bis - i));
        if (klar == "\r" || klar == "\n") {
            // CR LF is one line break.
            if (!(klar == "\n" && nachcr)) {
                ergebnis.emplace_back();
            }
            nachcr = klar == "\r";
        } else {
            ergebnis.back().push_back({i, bis, textbreite(klar), klar == " "});
            nachcr = false;
        }
        i = bis;
    }
    return ergebnis;
}

// Wraps one line into rows of at most hoechst thousandths.
class Zeilenumbruch {
  public:
    Zeilenumbruch(const Text& t, int64_t hoechst, std::vector<Text>& zeilen)
        : t_(t), hoechst_(hoechst), zeilen_(zeilen) {}

    void zeile(const std::vector<Zeichen>& z) {
        if (z.empty()) {
            zeilen_.emplace_back();
            return;
        }
        if (breite(z, 0, z.size()) <= hoechst_) {
            zeilen_.push_back(stueck(z, 0, z.size()));
            return;
        }
        anfang_ = ende_ = 0;
        belegt_ = 0;
        for (std::size_t i = 0; i < z.size();) {
            std::size_t wort = i;
            while (wort < z.size() && z[wort].leer) {
                ++wort;
            }
            std::size_t hinter = wort;
            while (hinter < z.size() && !z[hinter].leer) {
                ++hinter;
            }
            if (hinter == wort) {
                break;  // blanks at the end of the line
            }
            const int64_t luecke = breite(z, i, wort);
            const int64_t wortbreite = breite(z, wort, hinter);
            if (ende_ > anfang_ && belegt_ + luecke + wortbreite <= hoechst_) {
                ende_ = hinter;
                belegt_ += luecke + wortbreite;
            } else {
                if (ende_ > anfang_) {
                    zeilen_.push_back(stueck(z, anfang_, ende_));
                }
                // Blanks in front of the line's first word are kept, as written.
                beginne(z, i == 0 ? 0 : wort, hinter);
            }
            i = hinter;
        }
        if (ende_ > anfang_) {
            zeilen_.push_back(stueck(z, anfang_, ende_));
        }
    }

  private:
    static int64_t breite(const std::vector<Zeichen>& z, std::size_t von, std::size_t bis) {
        int64_t b = 0;
        for (std::size_t i = von; i < bis; ++i) {
            b += z[i].breite;
        }
        return b;
    }

    Text stueck(const std::vector<Zeichen>& z, std::size_t von, std::size_t bis) const {
        return t_.substr(z[von].von, z[bis - 1].bis - z[von].von);
    }

    // Opens a row with the word [von, bis); a word too wide for a row of its own fills rows
    // of its pieces until what is left fits.
    void beginne(const std::vector<Zeichen>& z, std::size_t von, std::size_t bis) {
        int64_t b = 0;
        std::size_t i = von;
        while (i < bis) {
            // A character wider than the column alone still takes a row.
            if (b > 0 && b + z[i].breite > hoechst_) {
                zeilen_.push_back(stueck(z, von, i));
                von = i;
                b = 0;
            }
            b += z[i].breite;
            ++i;
        }
        anfang_ = von;
        ende_ = bis;
        belegt_ = b;
    }

    const Text& t_;
    int64_t hoechst_;
    std::vector<Text>& zeilen_;
    std::size_t anfang_ = 0;  // the open row's characters [anfang_, ende_)
    std::size_t ende_ = 0;
    int64_t belegt_ = 0;
};

bool leer(const Text& zeile) {
    return zeile.find_first_not_of(" \t") == Text::npos;
}

}  // namespace

std::vector<Text> umbrechen(const Text& text, int32_t groesse, int32_t breite) {
    std::vector<Text> ergebnis;
    Zeilenumbruch umbruch(text, hoechstbreite(groesse, breite), ergebnis);
    const std::vector<std::vector<Zeichen>> z = zeilen(text);
    for (const std::vector<Zeichen>& zeile : z) {
        umbruch.zeile(zeile);
    }
    // A text of one line is kept as it is, blanks and all, as before wrapping was known.
    if (z.size() == 1) {
        return ergebnis;
    }
    while (!ergebnis.empty() && leer(ergebnis.back())) {
        ergebnis.pop_back();
    }
    std::size_t vorn = 0;
    while (vorn < ergebnis.size() && leer(ergebnis[vorn])) {
        ++vorn;
    }
    ergebnis.erase(ergebnis.begin(), ergebnis.begin() + static_cast<std::ptrdiff_t>(vorn));
    return ergebnis;
}

}  // namespace tolvek
