#include "output/utf8.h"

namespace tolvek {

namespace {

constexpr char16_t kErsatz = 0xFFFD;

bool folgebyte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::u16string utf8zuutf16(std::string_view utf8) {
    std::u16string aus;
    aus.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::size_t laenge = 0;
        char32_t zeichen = 0;
        char32_t kleinstes = 0;
        if (b < 0x80) {
            aus.push_back(b);
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            laenge = 2, zeichen = b & 0x1Fu, kleinstes = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            laenge = 3, zeichen = b & 0x0Fu, kleinstes = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            laenge = 4, zeichen = b & 0x07u, kleinstes = 0x10000;
        }
        std::size_t n = 1;
        while (laenge > 0 && n < laenge && i + n < utf8.size() &&
               folgebyte(static_cast<unsigned char>(utf8[i + n]))) {
            zeichen = (zeichen << 6) | (static_cast<unsigned char>(utf8[i + n]) & 0x3Fu);
            ++n;
        }
        if (laenge == 0 || n < laenge || zeichen < kleinstes || zeichen > 0x10FFFF ||
            (zeichen >= 0xD800 && zeichen <= 0xDFFF)) {
            aus.push_back(kErsatz);
            i += laenge == 0 ? 1 : n;
            continue;
        }
        if (zeichen >= 0x10000) {
            zeichen -= 0x10000;
            aus.push_back(static_cast<char16_t>(0xD800 + (zeichen >> 10)));
            aus.push_back(static_cast<char16_t>(0xDC00 + (zeichen & 0x3FF)));
        } else {
            aus.push_back(static_cast<char16_t>(zeichen));
        }
        i += n;
    }
    return aus;
}

}  // namespace tolvek
