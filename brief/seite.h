#pragma once
// The geometry of the A4 page every section places on, in whole millimetres from the page's
// top-left corner.

#include <cstdint>

namespace tolvek {

// The left margin: the position column, the rules, the addresses, the note and the footer's
// first column.
constexpr int32_t kLinkerRand = 20;
// The right end of the text column a wrapped text stays inside.
constexpr int32_t kRechterRand = 190;

// The columns of the line items, shared by their heads and their rows; the position column is
// the left margin. The totals take the VAT column for their labels and the total-price column
// for their values.
struct Spalten {
    int32_t artikelnr;
    int32_t bezeichnung;
    int32_t menge;
    int32_t mwst;
    int32_t einzelpreis;
    int32_t gesamtpreis;
};
constexpr Spalten kSpalte{.artikelnr = 30,
                          .bezeichnung = 50,
                          .menge = 110,
                          .mwst = 125,
                          .einzelpreis = 145,
                          .gesamtpreis = 165};

// The invoice data block beside the letterhead: its labels, its values, and its first row,
// level with the supplier's street.
constexpr int32_t kDatenlabel = 115;
constexpr int32_t kDatenwert = 155;
constexpr int32_t kDatenanfang = 15;
// The small sender line above the address window; its second row follows 3 mm below.
constexpr int32_t kAbsenderzeile = 45;

// The row of the letterhead's name and of the continuation header.
constexpr int32_t kKopfzeile = 5;
// The second and third columns of the footer and of the continuation header.
constexpr int32_t kMittelspalte = 80;
constexpr int32_t kRechteSpalte = 140;

// A row that ends below this switches the page before the next one is placed.
constexpr int32_t kUntergrenze = 260;
// The footer's rule; its rows follow one row apart.
constexpr int32_t kFusszeile = 270;

}  // namespace tolvek
