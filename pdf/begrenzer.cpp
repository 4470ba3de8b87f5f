/*
 * Collects stream bytes into the caller's string up to a fixed total, and throws once more arrive.
 */
#include "pdf/begrenzer.h"

namespace tolvek {

Begrenzer::Begrenzer(std::string& ziel, std::size_t grenze)
    : Pipeline("begrenzer", nullptr), ziel_(ziel), grenze_(grenze) {}

void Begrenzer::write(unsigned char const* daten, size_t laenge) {
    const std::size_t platz = grenze_ - ziel_.size();
    const char* zeichen = reinterpret_cast<const char*>(daten);
    if (laenge > platz) {
        // With grenze 10, 7 bytes held and 5 arriving, 3 are appended before the throw.
        ziel_.append(zeichen, platz);
        voll_ = true;
        throw std::length_error("limit reached");
    }
    ziel_.append(zeichen, laenge);
}

}  // namespace tolvek
