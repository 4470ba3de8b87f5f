// The widths of the letter's font, measured from its face once and kept as a table: the layout
// links no font library, and the widths of a face never change.
#include "brief/textbreite.h"

#include <array>

namespace tolvek {

namespace {

// The advance of each byte in thousandths of the font size. The controls, DEL and the five
// unassigned bytes have no glyph; they count as wide as a digit, so a row that holds one
// rather ends early than late.
constexpr std::array<int16_t, 256> kBreite = {
    556,  556, 556, 556, 556, 556,  556,  556,  556, 556,  556, 556, 556,  556, 556, 556,  // 00
    556,  556, 556, 556, 556, 556,  556,  556,  556, 556,  556, 556, 556,  556, 556, 556,  // 10
    278,  278, 355, 556, 556, 889,  667,  191,  333, 333,  389, 584, 278,  333, 278, 278,  // 20
    556,  556, 556, 556, 556, 556,  556,  556,  556, 556,  278, 278, 584,  584, 584, 556,  // 30
    1015, 667, 667, 722, 722, 667,  611,  778,  722, 278,  500, 667, 556,  833, 722, 778,  // 40
    667,  778, 722, 667, 611, 722,  667,  944,  667, 667,  611, 278, 278,  278, 469, 556,  // 50
    333,  556, 556, 500, 556, 556,  278,  556,  556, 222,  222, 500, 222,  833, 556, 556,  // 60
    556,  556, 333, 500, 278, 556,  500,  722,  500, 500,  500, 334, 260,  334, 584, 556,  // 70
    556,  556, 222, 556, 333, 1000, 556,  556,  333, 1000, 667, 333, 1000, 556, 611, 556,  // 80
    556,  222, 222, 333, 333, 350,  556,  1000, 333, 1000, 500, 333, 944,  556, 500, 667,  // 90
    278,  333, 556, 556, 556, 556,  260,  556,  333, 737,  370, 556, 584,  333, 737, 552,  // A0
    400,  549, 333, 333, 333, 576,  537,  278,  333, 333,  365, 556, 834,  834, 834, 611,  // B0
    667,  667, 667, 667, 667, 667,  1000, 722,  667, 667,  667, 667, 278,  278, 278, 278,  // C0
    722,  722, 778, 778, 778, 778,  778,  584,  778, 722,  722, 722, 722,  667, 667, 611,  // D0
    556,  556, 556, 556, 556, 556,  889,  500,  556, 556,  556, 556, 278,  278, 278, 278,  // E0
    556,  556, 556, 556, 556, 556,  556,  549,  611, 556,  556, 556, 556,  500, 556, 500,  // F0
};

}  // namespace

int64_t textbreite(const Text& cp1252) {
    int64_t summe = 0;
    for (const char c : cp1252) {
        summe += kBreite[static_cast<unsigned char>(c)];
    }
    return summe;
}

int64_t hoechstbreite(int32_t groesse, int32_t breite) {
    // A point is 25.4 / 72 mm, so breite mm hold breite * 720000 / (groesse * 254) thousandths
    // of a font of groesse points, in whole numbers rounded down.
    return int64_t{breite} * 720000 / (int64_t{groesse} * 254);
}

bool passtin(const Text& cp1252, int32_t groesse, int32_t breite) {
    return textbreite(cp1252) <= hoechstbreite(groesse, breite);
}

}  // namespace tolvek
