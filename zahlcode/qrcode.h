#pragma once
// A QR code as a square of modules.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvek {

struct Qrcode {
    int breite = 0;               // modules per side, without the quiet zone
    std::vector<uint8_t> dunkel;  // row by row, 1 for a dark module
};

// The bytes as they are (8-bit mode), error correction level M, the smallest version that holds
// them. Raises an Exception when they do not fit into a QR code.
Qrcode qrcode(std::string_view daten);

// The quiet zone that belongs around a code, in modules on each side.
constexpr int ruhezone = 4;

}  // namespace tolvek
