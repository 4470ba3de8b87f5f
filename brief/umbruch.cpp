// Wrapping measures each character as it will be printed, but cuts the text as written: a
// reference such as "&amp;" or a UTF-8 sequence is one character and never split, and the
// rows go to placing unnormalised, as every other text does. The text is read once, character
// by character, keeping only the row being filled: a note of megabytes costs its rows and no
// more.
#include "brief/umbruch.h"

#include <cstddef>

#include "brief/textbreite.h"
#include "text/clear.h"

namespace tolvek {

namespace {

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

// Fills rows of at most hoechst thousandths from the characters of one line after another.
class Zeilenumbruch {
  public:
    Zeilenumbruch(const Text& t, int64_t hoechst) : t_(t), hoechst_(hoechst) {}

    // The next character of the line, bytes [von, bis).
    void zeichen(std::size_t von, std::size_t bis, int64_t breite, bool leer) {
        zeilenbreite_ += breite;
        if (leer) {
            if (imwort_) {
                wortfertig();
            }
            luecke_ += breite;
            return;
        }
        if (!imwort_) {
            imwort_ = true;
            // Blanks in front of the line's first word are kept, as written.
            wort_ = vorn_ ? zeilenanfang_ : von;
            wortbreite_ = vorn_ ? luecke_ : 0;
            luecke_ = vorn_ ? 0 : luecke_;
            vorn_ = false;
        }
        if (wortbreite_ > 0 && wortbreite_ + breite > hoechst_) {
            // Too wide for any row: the word takes rows of its own, filled one by one.
            reiheschliessen();
            zeilen.push_back(t_.substr(wort_, von - wort_));
            wort_ = von;
            wortbreite_ = 0;
        }
        wortbreite_ += breite;
        wortende_ = bis;
    }

    // The line ends at byte ende; the next one starts at anfang.
    void zeilenende(std::size_t ende, std::size_t anfang) {
        if (imwort_) {
            wortfertig();
        }
        if (zeilenbreite_ <= hoechst_) {
            zeilen.push_back(t_.substr(zeilenanfang_, ende - zeilenanfang_));
        } else if (reiheoffen_) {
            reiheschliessen();
        } else if (vorn_) {
            zeilen.emplace_back();  // blanks alone, wider than the column
        }
        zeilenanfang_ = anfang;
        zeilenbreite_ = 0;
        reiheoffen_ = false;
        luecke_ = 0;
        vorn_ = true;
    }

    // The line that has just begun starts at byte anfang instead.
    void anfang(std::size_t von) { zeilenanfang_ = von; }

    std::vector<Text> zeilen;

  private:
    void wortfertig() {
        imwort_ = false;
        if (reiheoffen_ && reihebreite_ + luecke_ + wortbreite_ <= hoechst_) {
            reiheende_ = wortende_;
            reihebreite_ += luecke_ + wortbreite_;
        } else {
            reiheschliessen();
            reiheoffen_ = true;
            reihe_ = wort_;
            reiheende_ = wortende_;
            reihebreite_ = wortbreite_;
        }
        luecke_ = 0;
    }

    // Places the open row; the blanks behind it are dropped.
    void reiheschliessen() {
        if (reiheoffen_) {
            zeilen.push_back(t_.substr(reihe_, reiheende_ - reihe_));
            reiheoffen_ = false;
        }
    }

    const Text& t_;
    int64_t hoechst_;

    std::size_t zeilenanfang_ = 0;
    int64_t zeilenbreite_ = 0;  // the whole line as far as read, blanks and all
    bool vorn_ = true;          // no word of the line read yet

    bool reiheoffen_ = false;  // the row being filled: bytes [reihe_, reiheende_)
    std::size_t reihe_ = 0;
    std::size_t reiheende_ = 0;
    int64_t reihebreite_ = 0;

    int64_t luecke_ = 0;  // the blanks read since the last word

    bool imwort_ = false;  // the word being read: bytes [wort_, wortende_)
    std::size_t wort_ = 0;
    std::size_t wortende_ = 0;
    int64_t wortbreite_ = 0;
};

bool leer(const Text& zeile) {
    return zeile.find_first_not_of(" \t") == Text::npos;
}

}  // namespace

std::vector<Text> umbrechen(const Text& text, int32_t groesse, int32_t breite) {
    Zeilenumbruch umbruch(text, hoechstbreite(groesse, breite));
    std::size_t zeilen = 1;
    bool nachcr = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t bis = zeichenende(text, i);
        const Text klar =
            bis == i + 1 && text[i] != '&' ? Text(1, text[i]) : clear(text.substr(i, bis - i));
        if (klar == "\r" || klar == "\n") {
            if (klar == "\n" && nachcr) {
                // The LF of a CR LF: the line has ended at the CR, the next starts behind it.
                umbruch.anfang(bis);
            } else {
                umbruch.zeilenende(i, bis);
                ++zeilen;
            }
            nachcr = klar == "\r";
        } else {
            umbruch.zeichen(i, bis, textbreite(klar), klar == " ");
            nachcr = false;
        }
        i = bis;
    }
    umbruch.zeilenende(text.size(), text.size());
    std::vector<Text>& ergebnis = umbruch.zeilen;
    // A text of one line is kept as it is, blanks and all, as before wrapping was known.
    if (zeilen == 1) {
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
    return std::move(ergebnis);
}

}  // namespace tolvek
