#pragma once
// Reading UTF-8 one character at a time, and writing a character as UTF-16. Header-only and
// without exceptions, so the PDF library, which links no text library, uses it as well; the
// attachments' names and descriptions come from the XML as UTF-8 and go to it as UTF-16.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek {

// The character whose sequence begins at s[i], and how many bytes it takes. A sequence that is
// not valid UTF-8 (a byte that begins none, an overlong form, a surrogate, beyond U+10FFFF, cut
// short) is not gueltig; laenge then counts its lead byte and the continuation bytes that
// follow it, at least 1, so a reader steps past it.
struct Utf8zeichen {
    char32_t zeichen = 0;
    std::size_t laenge = 1;
    bool gueltig = false;
};

inline Utf8zeichen utf8zeichen(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        return {b, 1, true};
    }
    std::size_t laenge = 0;
    char32_t zeichen = 0;
    char32_t kleinstes = 0;
    if ((b & 0xE0) == 0xC0) {
        laenge = 2, zeichen = b & 0x1Fu, kleinstes = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        laenge = 3, zeichen = b & 0x0Fu, kleinstes = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        laenge = 4, zeichen = b & 0x07u, kleinstes = 0x10000;
    } else {
        return {};
    }
    std::size_t n = 1;
    while (n < laenge && i + n < s.size() &&
           (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) {
        zeichen = (zeichen << 6) | (static_cast<unsigned char>(s[i + n]) & 0x3Fu);
        ++n;
    }
    const bool gueltig = n == laenge && zeichen >= kleinstes && zeichen <= 0x10FFFF &&
                         (zeichen < 0xD800 || zeichen > 0xDFFF);
    return {zeichen, n, gueltig};
}

// The character as one UTF-16 code unit, or as a surrogate pair beyond U+FFFF.
inline void utf16anhaengen(std::u16string& aus, char32_t zeichen) {
    if (zeichen >= 0x10000) {
        zeichen -= 0x10000;
        aus.push_back(static_cast<char16_t>(0xD800 + (zeichen >> 10)));
        aus.push_back(static_cast<char16_t>(0xDC00 + (zeichen & 0x3FF)));
    } else {
        aus.push_back(static_cast<char16_t>(zeichen));
    }
}

// UTF-16 of a UTF-8 text. A byte that starts no valid sequence (an overlong form, a surrogate,
// beyond U+10FFFF, cut short) becomes U+FFFD, so any bytes give a text.
inline std::u16string utf8zuutf16(std::string_view utf8) {
    std::u16string aus;
    aus.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8zeichen z = utf8zeichen(utf8, i);
        utf16anhaengen(aus, z.gueltig ? z.zeichen : char32_t{0xFFFD});
        i += z.laenge;
    }
    return aus;
}

}  // namespace tolvek
