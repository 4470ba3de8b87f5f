/*
 * Builds the incremental update that follows a finished PDF. liesschluss reads the last trailer
 * and startxref from the file's final bytes; infonachtrag then writes a new Info object, a
 * one-entry cross-reference section and a trailer that points back with /Prev, and dateischluss
 * ends it with startxref and %%EOF. Texts become literal strings when they are printable ASCII,
 * otherwise UTF-16BE hex with a byte order mark, or plain hex when they are not valid UTF-8. Every
 * offset in the update counts from laenge, the length of the file before it.
 */
#include "platform/dynapdf/dokumentinfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/dynapdf/dynapdf.h"
#include "text/utf8.h"

namespace dynapdf {

namespace {

// A literal string: backslash and both parentheses escaped.
std::string pdfstring(std::string_view s) {
    // Only these three bytes are escaped, so "a(b" gives "(a\(b)"; textstring sends nothing but
    // printable ASCII here.
    std::string aus = "(";
    for (char c : s) {
        if (c == '\\' || c == '(' || c == ')') {
            aus.push_back('\\');
        }
        aus.push_back(c);
    }
    aus.push_back(')');
    return aus;
}

// The UTF-16 code units of valid UTF-8 (no overlong form, no surrogate, nothing beyond
// U+10FFFF); nothing for anything else.
std::optional<std::u16string> utf16(std::string_view s) {
    std::u16string aus;
    for (std::size_t i = 0; i < s.size();) {
        const tolvek::Utf8zeichen z = tolvek::utf8zeichen(s, i);
        // One invalid sequence anywhere rejects the whole text, and the caller falls back to plain
        // hex.
        if (!z.gueltig) {
            return std::nullopt;
        }
        tolvek::utf16anhaengen(aus, z.zeichen);
        i += z.laenge;
    }
    return aus;
}

std::string hex(std::string_view bytes) {
    // Two uppercase digits a byte between angle brackets: "\xFE\xFF" gives "<FEFF>".
    static constexpr char kZiffern[] = "0123456789ABCDEF";
    std::string aus = "<";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        aus.push_back(kZiffern[b >> 4]);
        aus.push_back(kZiffern[b & 0x0F]);
    }
    aus.push_back('>');
    return aus;
}

std::string_view ohneleerraum(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) {
        ++i;
    }
    return s.substr(i);
}

std::optional<std::uint64_t> zahl(std::string_view s) {
    // Leading white space is skipped and anything after the digits is ignored, so "12 0 R" gives
    // 12; a value beyond 64 bits gives nothing.
    s = ohneleerraum(s);
    std::uint64_t wert = 0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende == s.data()) {
        return std::nullopt;
    }
    return wert;
}

// The text after key in a dictionary's text.
std::optional<std::string_view> nach(std::string_view dict, std::string_view key) {
    // The first place key occurs counts.
    const auto pos = dict.find(key);
    if (pos == std::string_view::npos) {
        return std::nullopt;
    }
    return ohneleerraum(dict.substr(pos + key.size()));
}

// The value after key, up to and including the byte schluss.
std::optional<std::string_view> wertbis(std::string_view dict, std::string_view key, char schluss) {
    const auto rest = nach(dict, key);
    if (!rest) {
        return std::nullopt;
    }
    const auto ende = rest->find(schluss);
    if (ende == std::string_view::npos) {
        return std::nullopt;
    }
    // The closing byte is kept, so "/Root 1 0 R" gives "1 0 R" and "/ID [<..><..>]" keeps its
    // bracket.
    return rest->substr(0, ende + 1);
}

}  // namespace

std::string zehnstellig(std::uint64_t n) {
    char puffer[32];
    // Zero-padded to ten digits as a cross-reference entry needs: 42 gives "0000000042".
    std::snprintf(puffer, sizeof puffer, "%010llu", static_cast<unsigned long long>(n));
    return puffer;
}

std::optional<Schluss> liesschluss(std::string_view ende) {
    // The last startxref counts, as a reader takes it; 9 is the length of "startxref".
    const auto startxref = ende.rfind("startxref");
    if (startxref == std::string_view::npos) {
        return std::nullopt;
    }
    const auto vorher = zahl(ende.substr(startxref + 9));
    // The trailer is looked for only before startxref, so the dictionary lies between the two.
    const auto trailer = ende.substr(0, startxref).rfind("trailer");
    if (!vorher || trailer == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view dict = ende.substr(trailer, startxref - trailer);
    const auto groesse = nach(dict, "/Size");
    const auto nummer = groesse ? zahl(*groesse) : std::nullopt;
    const auto wurzel = wertbis(dict, "/Root", 'R');
    if (!nummer || !wurzel) {
        return std::nullopt;
    }
    Schluss schluss{*nummer, std::string(*wurzel), *vorher, std::nullopt};
    // The document's /ID, when present, is carried into the new trailer unchanged.
    if (const auto id = wertbis(dict, "/ID", ']')) {
        schluss.id = std::string(*id);
    }
    return schluss;
}

std::string infodictionary(const Dokumentinfo& info) {
    std::string dict = "<< /Producer " + pdfstring(info.producer) + "\n   /Creator " +
                       pdfstring(info.creator) + "\n   /CreationDate " + pdfstring(info.erstellt);
    if (!info.quelle.empty()) {
        dict += "\n   /" DYNAPDF_INFO_SOURCENAME " " + textstring(info.quelle);
    }
    return dict + "\n>>";
}

std::string textstring(std::string_view s) {
    const bool druckbar =
        std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (druckbar) {
        return pdfstring(s);
    }
    const std::optional<std::u16string> einheiten = utf16(s);
    if (!einheiten) {
        return hex(s);
    }
    // Byte order mark, then each unit high byte first: "é" (U+00E9) gives "<FEFF00E9>".
    std::string be = "\xFE\xFF";
    for (char16_t e : *einheiten) {
        be.push_back(static_cast<char>(e >> 8));
        be.push_back(static_cast<char>(e & 0xFF));
    }
    return hex(be);
}

Zeitpunkt zeitpunkt(std::time_t t) {
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // tm_gmtoff is in seconds east of UTC: 3600 gives 60 minutes, written "+01'00'" and "+01:00".
    const long versatz = lokal.tm_gmtoff / 60;
    const char vorzeichen = versatz < 0 ? '-' : '+';
    const long stunden = (versatz < 0 ? -versatz : versatz) / 60;
    const long minuten = (versatz < 0 ? -versatz : versatz) % 60;
    char pdf[64];
    char iso[64];
    std::snprintf(pdf, sizeof pdf, "D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld'", lokal.tm_year + 1900,
                  lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec,
                  vorzeichen, stunden, minuten);
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour,
                  lokal.tm_min, lokal.tm_sec, vorzeichen, stunden, minuten);
    return {pdf, iso};
}

std::string infonachtrag(std::string_view ende, std::uint64_t laenge, const Dokumentinfo& info) {
    const std::optional<Schluss> schluss = liesschluss(ende);
    if (!schluss) {
        // An empty update when no trailer can be read: the file is left as it is.
        return {};
    }
    // The new Info dictionary takes the next free object number.
    const std::string objekt = std::to_string(schluss->groesse);
    std::string aus = "\n";
    // The object starts after the leading line end, at laenge + 1.
    const std::uint64_t objektstelle = laenge + aus.size();
    aus += objekt + " 0 obj\n" + infodictionary(info) + "\nendobj\n";
    // Taken before the xref text is appended, so startxref points at its first byte.
    const std::uint64_t xrefstelle = laenge + aus.size();
    // Each entry is exactly 20 bytes: offset, generation, type and a two-byte line end.
    aus += "xref\n" + objekt + " 1\n" + zehnstellig(objektstelle) + " 00000 n \n";
    // /Size grows by the one new object; /Prev leads readers to the older table for every other
    // object.
    aus += "trailer\n<< /Size " + std::to_string(schluss->groesse + 1) + "\n   /Root " +
           schluss->wurzel + "\n   /Info " + objekt + " 0 R\n   /Prev " +
           std::to_string(schluss->xref) + "\n";
    if (schluss->id) {
        aus += "   /ID " + *schluss->id + "\n";
    }
    aus += ">>\n" + dateischluss(xrefstelle, info.quelle);
    return aus;
}

std::string dateischluss(std::uint64_t xrefstelle, std::string_view quelle) {
    std::string aus;
    if (!quelle.empty() && quelle.size() <= DYNAPDF_SOURCEMARK_MAX) {
        // Hexadecimal: a name may hold any byte, a line end or "%%EOF" too.
        aus = DYNAPDF_SOURCEMARK + hex(quelle).substr(1);
        aus.back() = '\n';
    }
    return aus + "startxref\n" + std::to_string(xrefstelle) + "\n%%EOF\n";
}

}  // namespace dynapdf
