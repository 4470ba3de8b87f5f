#include "beleg/iban.h"

#include <optional>

namespace tolvek {

namespace {

bool buchstabe(char c) {
    return c >= 'A' && c <= 'Z';
}
bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// Both identifiers are checked the same way: the first four characters moved to the back, the
// letters read as numbers (A = 10 ... Z = 35), the whole leaves 1 modulo 97. Nothing when a
// character is neither letter nor digit.
std::optional<bool> mod97(const std::string& s) {
    int rest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[(i + 4) % s.size()];
        if (ziffer(c)) {
            rest = (rest * 10 + (c - '0')) % 97;
        } else if (buchstabe(c)) {
            rest = (rest * 100 + (c - 'A' + 10)) % 97;
        } else {
            return std::nullopt;
        }
    }
    return rest == 1;
}

bool kopfform(const std::string& s) {
    return buchstabe(s[0]) && buchstabe(s[1]) && ziffer(s[2]) && ziffer(s[3]);
}

}  // namespace

std::string ibanohneleer(std::string_view iban) {
    std::string s;
    for (const char c : iban) {
        if (c == ' ') {
            continue;
        }
        s += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return s;
}

Iban ibanpruefung(std::string_view iban) {
    const std::string s = ibanohneleer(iban);
    if (s.size() < 5 || s.size() > 34 || !kopfform(s)) {
        return Iban::form;
    }
    const std::optional<bool> stimmt = mod97(s);
    if (!stimmt) {
        return Iban::form;
    }
    return *stimmt ? Iban::gueltig : Iban::pruefziffern;
}

bool rfreferenz(std::string_view text) {
    const std::string s = ibanohneleer(text);
    if (s.size() < 5 || s.size() > 25 || s[0] != 'R' || s[1] != 'F' || !kopfform(s)) {
        return false;
    }
    return mod97(s).value_or(false);
}

}  // namespace tolvek
