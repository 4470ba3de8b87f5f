#include "brief/zeilenschnitt.h"

#include <algorithm>

namespace tolvek {

namespace {

bool folgebyte(unsigned char b) {
    return (b & 0xC0u) == 0x80u;
}

// The bytes a UTF-8 sequence with this first byte has; 0 for a byte no sequence starts with.
std::size_t sequenzlaenge(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) {
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        return 4;
    }
    return 0;
}

bool referenzzeichen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

// The longest reference the text can hold: "&#x10FFFF;".
constexpr std::size_t kLaengstereferenz = 10;

}  // namespace

std::size_t zeilenlaenge(std::string_view text, std::size_t von, std::size_t hoechstens) {
    if (von >= text.size() || text.size() - von <= hoechstens) {
        return text.size() - std::min(von, text.size());
    }
    const std::size_t schnitt = von + hoechstens;
    std::size_t ende = schnitt;

    // A sequence whose first byte lies before the cut and whose length reaches past it.
    if (folgebyte(static_cast<unsigned char>(text[schnitt]))) {
        for (std::size_t k = 1; k <= 3 && k <= hoechstens; ++k) {
            const auto b = static_cast<unsigned char>(text[schnitt - k]);
            if (!folgebyte(b)) {
                if (sequenzlaenge(b) > k) {
                    ende = schnitt - k;
                }
                break;
            }
        }
    }

    // A reference begun before the cut and closed by ';' after it.
    for (std::size_t k = 1; k < kLaengstereferenz && k <= hoechstens; ++k) {
        const char c = text[schnitt - k];
        if (c == '&') {
            std::size_t p = schnitt;
            while (p < text.size() && p - (schnitt - k) < kLaengstereferenz &&
                   referenzzeichen(text[p])) {
                ++p;
            }
            if (p < text.size() && text[p] == ';' && p > schnitt) {
                ende = std::min(ende, schnitt - k);
            }
            break;
        }
        if (!referenzzeichen(c)) {
            break;
        }
    }
    return ende > von ? ende - von : hoechstens;
}

}  // namespace tolvek
