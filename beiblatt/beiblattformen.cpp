/*
 * Turns the Beleg's raw values into the sheet's print forms: ISO dates as DD.MM.YYYY, numbers with
 * the decimal comma and their unit, identifiers with their scheme, periods, and coded
 * payment-terms lines as sentences. Private helpers check runs of digits, split "#"-separated
 * KEY=VALUE fields and decode one UTF-8 sequence; druckbar uses that decoder to put "?" for
 * characters Windows-1252 lacks while ASCII and undecodable bytes pass unchanged. A number that
 * Dezimal could not read is printed as written.
 */
#include "beiblatt/beiblattformen.h"

#include <cctype>
#include <cstdint>
#include <map>

#include "codelisten/codelisten.h"
#include "text/clear.h"

namespace tolvek {

namespace {

// False when the text is too short, so callers may index the checked positions afterwards.
bool ziffern(const std::string& t, std::size_t von, std::size_t anzahl) {
    if (t.size() < von + anzahl) {
        return false;
    }
    for (std::size_t i = von; i < von + anzahl; ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])) == 0) {
            return false;
        }
    }
    return true;
}

Text zahltext(const Zahl& zahl) {
    // The parsed value with the decimal comma, otherwise the raw text.
    return zahl.wert ? zahl.wert->mitkomma() : Text(zahl.text);
}

// "TAGE=7" of a coded line's fields, by name.
std::map<std::string, std::string> felder(const std::string& zeile) {
    std::map<std::string, std::string> ergebnis;
    std::size_t anfang = 0;
    // "#SKONTO#TAGE=7#PROZENT=2.00#" splits into "", "SKONTO", "TAGE=7" and "PROZENT=2.00"; pieces
    // without "=" are ignored, and a trailing "#" ends the loop since anfang then equals the size.
    while (anfang < zeile.size()) {
        std::size_t ende = zeile.find('#', anfang);
        if (ende == std::string::npos) {
            ende = zeile.size();
        }
        const std::string feld = zeile.substr(anfang, ende - anfang);
        const std::size_t gleich = feld.find('=');
        if (gleich != std::string::npos) {
            // A repeated name keeps its last value.
            ergebnis[feld.substr(0, gleich)] = feld.substr(gleich + 1);
        }
        anfang = ende + 1;
    }
    return ergebnis;
}

Text mitkomma(const std::string& text) {
    const std::optional<Dezimal> wert = Dezimal::lies(text);
    return wert ? wert->mitkomma() : Text(text);
}

// The length of the UTF-8 sequence at t[i] and its character; 0 when it is none.
std::size_t utf8(const std::string& t, std::size_t i, uint32_t& zeichen) {
    const auto b = static_cast<unsigned char>(t[i]);
    // A lead byte from F0 to F7 starts four bytes, any other from E0 up three, C2 to DF two;
    // anything below C2 starts none.
    const std::size_t n = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > t.size()) {
        return 0;
    }
    // 0x7F >> n keeps the lead byte's payload bits: for "ä" (C3 A4), C3 & 0x1F = 3, then (3 << 6)
    // | 0x24 = 0xE4.
    zeichen = b & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto f = static_cast<unsigned char>(t[i + k]);
        // Any byte that is not a continuation byte makes the whole sequence invalid.
        if ((f & 0xC0u) != 0x80u) {
            return 0;
        }
        zeichen = (zeichen << 6) | (f & 0x3Fu);
    }
    return n;
}

}  // namespace

Text druckbar(const std::string& text) {
    Text ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        uint32_t zeichen = 0;
        const std::size_t n =
            static_cast<unsigned char>(text[i]) >= 0x80 ? utf8(text, i, zeichen) : 0;
        if (n == 0) {
            ergebnis += text[i];
            ++i;
            continue;
        }
        // A character Windows-1252 has keeps its original UTF-8 bytes; only the others become a
        // single "?".
        if (cp1252byte(zeichen)) {
            ergebnis.append(text, i, n);
        } else {
            ergebnis += '?';
        }
        i += n;
    }
    return ergebnis;
}

Text datum(const std::string& text) {
    // The size check comes first so every index is valid; anything past the tenth character is
    // dropped, so "2024-01-31+01:00" becomes "31.01.2024".
    if (text.size() >= 10 && ziffern(text, 0, 4) && text[4] == '-' && ziffern(text, 5, 2) &&
        text[7] == '-' && ziffern(text, 8, 2)) {
        return text.substr(8, 2) + "." + text.substr(5, 2) + "." + text.substr(0, 4);
    }
    return text;
}

Text betrag(const Zahl& zahl) {
    const Text wert = zahltext(zahl);
    return zahl.einheit.empty() ? wert : wert + " " + zahl.einheit;
}

Text menge(const Zahl& zahl) {
    const Text wert = zahltext(zahl);
    return zahl.einheit.empty() ? wert : wert + " " + mengeneinheit(zahl.einheit);
}

Text prozent(const Zahl& zahl) {
    return zahltext(zahl) + " %";
}

Text kennung(const Kennung& k) {
    Text text = k.wert;
    if (!k.schema.empty()) {
        text += " (Schema " + k.schema;
        if (!k.schemaversion.empty()) {
            text += ", Version " + k.schemaversion;
        }
        text += ")";
    }
    return text;
}

Text verbunden(std::initializer_list<std::optional<Text>> teile) {
    Text text;
    for (const std::optional<Text>& teil : teile) {
        // Absent and empty parts are skipped, and ", " goes only between parts that are printed.
        if (teil && !teil->empty()) {
            text += (text.empty() ? "" : ", ") + *teil;
        }
    }
    return text;
}

Text zeitraum(const Zeitraum& z) {
    if (z.beginn && z.ende) {
        return datum(*z.beginn) + " bis " + datum(*z.ende);
    }
    if (z.beginn) {
        return "ab " + datum(*z.beginn);
    }
    // Empty when neither end is given.
    return z.ende ? "bis " + datum(*z.ende) : Text();
}

std::optional<Text> skontosatz(const std::string& zeile, const Text& waehrung) {
    // rfind with position 0 only matches at the start, so this is a prefix test.
    const bool skonto = zeile.rfind("#SKONTO#", 0) == 0;
    const bool verzug = zeile.rfind("#VERZUG#", 0) == 0;
    if (!skonto && !verzug) {
        return std::nullopt;
    }
    std::map<std::string, std::string> f = felder(zeile);
    // Both days and percentage are required; a line missing either is treated like any other line.
    if (f.count("TAGE") == 0 || f.count("PROZENT") == 0) {
        return std::nullopt;
    }
    // "#SKONTO#TAGE=7#PROZENT=2.00#" gives "2,00 % Skonto bei Zahlung innerhalb von 7 Tagen"; the
    // days stay as written.
    Text satz = mitkomma(f["PROZENT"]) + " % " +
                (skonto ? "Skonto bei Zahlung innerhalb von " : "Verzugszinsen bei Zahlung nach ") +
                f["TAGE"] + " Tagen";
    if (f.count("BASISBETRAG") > 0) {
        // The currency follows the base amount only when it is known.
        satz += " auf " + mitkomma(f["BASISBETRAG"]) + (waehrung.empty() ? "" : " " + waehrung);
    }
    return satz;
}

}  // namespace tolvek
