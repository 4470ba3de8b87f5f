#include "beiblatt/zahlcodebild.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brief/textbreite.h"
#include "text/clear.h"
#include "zahlcode/girocode.h"
#include "zahlcode/qrcode.h"

namespace tolvek {

namespace {

// The code's width with its quiet zone, in the sheet's millimetres: at 3 points a millimetre
// across, over 30 real millimetres, which a phone reads from paper at arm's length.
constexpr double kCodebreite = 32.0;
// The PDF places a millimetre of the page as 3 points across and 2.7 points down; a module
// this much taller than wide comes out square there.
constexpr double kHochformat = 3.0 / 2.7;

constexpr int32_t kBeschriftung = 8;
constexpr int32_t kAngaben = 7;
constexpr int32_t kZeile = 4;

// The IBAN in groups of four, as it is printed on paper.
std::string gruppiert(const std::string& iban) {
    std::string s;
    for (std::size_t i = 0; i < iban.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            s += ' ';
        }
        s += iban[i];
    }
    return s;
}

bool folgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text without its last character, all its bytes.
void ohneletztes(std::string& s) {
    while (!s.empty() && folgebyte(s.back())) {
        s.pop_back();
    }
    if (!s.empty()) {
        s.pop_back();
    }
}

bool passt(const std::string& utf8) {
    return passtin(clear(utf8), kAngaben, kZahlcodebreite);
}

// As much of a UTF-8 text as fits the box in one row, cut between characters and then ended
// with "...".
std::string einezeile(const std::string& text) {
    if (passt(text)) {
        return text;
    }
    std::string zeile = text;
    do {
        ohneletztes(zeile);
    } while (!zeile.empty() && !passt(zeile + "..."));
    return zeile + "...";
}

}  // namespace

Zahlcode zahlcodebild(const Beleg& beleg) {
    std::optional<Girocode> code = girocode(beleg);
    if (!code) {
        return {};
    }
    return [g = std::move(*code)](Ausgabe& ausgabe, int32_t x, int32_t y) {
        const Qrcode qr = qrcode(g.nutzlast);
        const double modul = kCodebreite / (qr.breite + 2 * ruhezone);
        ausgabe.rastere(x + ruhezone * modul, y + ruhezone * modul * kHochformat, modul,
                        modul * kHochformat, qr.breite, qr.dunkel);
        auto zeile = static_cast<int32_t>(y + kCodebreite * kHochformat + kZeile);
        ausgabe.drucke(x, zeile, "Mit der Banking-App bezahlen", "Arial", kBeschriftung);
        // The reference in full stands with the payment details; here one row of it.
        const std::vector<std::string> angaben = {"Betrag: " + g.betrag, "IBAN:", gruppiert(g.iban),
                                                  "Verwendungszweck:", einezeile(g.verwendung)};
        for (const std::string& angabe : angaben) {
            zeile += kZeile;
            ausgabe.drucke(x, zeile, angabe, "Arial", kAngaben);
        }
    };
}

}  // namespace tolvek
