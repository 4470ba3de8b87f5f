/*
 * Decodes one UTF-8 sequence at a time and appends its UTF-16 units.
 */
#include "output/utf8.h"

#include "text/utf8.h"

namespace tolvek {

std::u16string utf8zuutf16(std::string_view utf8) {
    std::u16string aus;
    aus.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8zeichen z = utf8zeichen(utf8, i);
        utf16anhaengen(aus, z.gueltig ? z.zeichen : char32_t{0xFFFD});
        // The loop ends only while every step advances at least one byte.
        i += z.laenge;
    }
    return aus;
}

}  // namespace tolvek
