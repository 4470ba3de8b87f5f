#pragma once
// How wide a text comes out in the letter's font, so a long text can be wrapped before it
// leaves its column.

#include <cstdint>

#include "text/text.h"

namespace tolvek {

// The advance of a Windows-1252 text (as normalised, see clear.h) in thousandths of the font
// size. The letter asks for "Arial"; every face that answers to that name on the machines it
// runs on (Arial itself, Liberation Sans, Helvetica) has the same widths.
int64_t textbreite(const Text& cp1252);

// The greatest advance, in thousandths of the font size, that fits into a column breite
// millimetres wide at groesse points.
int64_t hoechstbreite(int32_t groesse, int32_t breite);

// Whether the text fits into a column breite millimetres wide at groesse points.
bool passtin(const Text& cp1252, int32_t groesse, int32_t breite);

}  // namespace tolvek
