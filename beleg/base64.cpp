#include "beleg/base64.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvek {

namespace {

constexpr int kLeer = -2;   // white space, left out
constexpr int kFremd = -1;  // refused
constexpr int kFuellung = 64;

constexpr std::array<int, 256> tabelle() {
    std::array<int, 256> t{};
    for (int& w : t) {
        w = kFremd;
    }
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        t[static_cast<unsigned char>(alphabet[i])] = i;
    }
    t['='] = kFuellung;
    t[' '] = kLeer;
    t['\t'] = kLeer;
    t['\r'] = kLeer;
    t['\n'] = kLeer;
    return t;
}
constexpr std::array<int, 256> kWert = tabelle();

}  // namespace

std::optional<std::string> ausbase64(std::string_view text) {
    // Written by place, not appended: an embedded file is often megabytes of base64, and an
    // append per byte cost more than the decoding itself.
    std::string bytes(text.size() / 4 * 3, '\0');
    char* aus = bytes.data();
    std::size_t m = 0;
    std::array<int, 4> gruppe{};
    std::size_t n = 0;         // characters of the current group of four
    std::size_t fuellung = 0;  // "=" seen; nothing but more "=" and white space may follow
    const std::size_t laenge = text.size();
    for (std::size_t i = 0; i < laenge; ++i) {
        // Whole groups of four letters of the alphabet, the most of any base64, at once.
        while (n == 0 && fuellung == 0 && i + 4 <= laenge) {
            const int a = kWert[static_cast<unsigned char>(text[i])];
            const int b = kWert[static_cast<unsigned char>(text[i + 1])];
            const int c = kWert[static_cast<unsigned char>(text[i + 2])];
            const int d = kWert[static_cast<unsigned char>(text[i + 3])];
            if (((a | b | c | d) & ~63) != 0) {
                break;
            }
            const uint32_t bits = (static_cast<uint32_t>(a) << 18) |
                                  (static_cast<uint32_t>(b) << 12) |
                                  (static_cast<uint32_t>(c) << 6) | static_cast<uint32_t>(d);
            aus[m++] = static_cast<char>((bits >> 16) & 0xFF);
            aus[m++] = static_cast<char>((bits >> 8) & 0xFF);
            aus[m++] = static_cast<char>(bits & 0xFF);
            i += 4;
        }
        if (i >= laenge) {
            break;
        }
        const char c = text[i];
        const int w = kWert[static_cast<unsigned char>(c)];
        if (w == kLeer) {
            continue;
        }
        if (w == kFremd) {
            return std::nullopt;
        }
        if (w == kFuellung) {
            // Padding fills the last one or two places of the last group.
            if (n < 2) {
                return std::nullopt;
            }
            ++fuellung;
        } else if (fuellung > 0) {
            return std::nullopt;
        }
        gruppe[n++] = w;
        if (n < 4) {
            continue;
        }
        n = 0;
        const uint32_t bits =
            (static_cast<uint32_t>(gruppe[0]) << 18) | (static_cast<uint32_t>(gruppe[1]) << 12) |
            (static_cast<uint32_t>(gruppe[2] & 63) << 6) | static_cast<uint32_t>(gruppe[3] & 63);
        aus[m++] = static_cast<char>((bits >> 16) & 0xFF);
        if (fuellung == 0) {
            aus[m++] = static_cast<char>((bits >> 8) & 0xFF);
            aus[m++] = static_cast<char>(bits & 0xFF);
            continue;
        }
        // "x=" closes on one byte more, "==" on none; "=x" is no padding. The bits behind the
        // last byte must be zero, as xs:base64Binary writes them.
        if (fuellung == 1 && gruppe[2] != kFuellung && gruppe[3] == kFuellung) {
            if ((bits & 0xFF) != 0) {
                return std::nullopt;
            }
            aus[m++] = static_cast<char>((bits >> 8) & 0xFF);
        } else if (fuellung == 2 && gruppe[2] == kFuellung) {
            if ((bits & 0xFFFF) != 0) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        fuellung = 3;  // the group with the padding was the last
    }
    if (n != 0) {
        return std::nullopt;
    }
    bytes.resize(m);
    return bytes;
}

}  // namespace tolvek
