#include "beleg/anhangname.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "text/text.h"

namespace tolvek {

namespace {

// A name of this many bytes still leaves room in the 255 bytes of a file name for "Beleg-",
// an invoice number, " Anhang " and a number " (n)".
constexpr std::size_t kHoechstlaenge = 120;

constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kEndungen = {{
    {"application/pdf", ".pdf"},
    {"text/csv", ".csv"},
    {"text/plain", ".txt"},
    {"text/xml", ".xml"},
    {"application/xml", ".xml"},
    {"image/png", ".png"},
    {"image/jpeg", ".jpg"},
    {"image/gif", ".gif"},
    {"image/tiff", ".tif"},
    {"application/zip", ".zip"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx"},
    {"application/vnd.oasis.opendocument.spreadsheet", ".ods"},
    {"application/vnd.oasis.opendocument.text", ".odt"},
    {"application/msword", ".doc"},
    {"application/vnd.ms-excel", ".xls"},
    {"text/html", ".html"},
}};

bool ersetzen(unsigned char b) {
    return b < 0x20 || b == 0x7F ||
           std::string_view(":*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos;
}

bool randzeichen(char c) {
    return c == '.' || c == ' ';
}

// The bytes of name with every character that may not stand in a file name as "_".
Text bereinigt(std::string_view name) {
    Text aus;
    aus.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
        if (b == 0xC2 && i + 1 < name.size() &&
            (static_cast<unsigned char>(name[i + 1]) & 0xE0) == 0x80) {
            aus.push_back('_');
            ++i;
        } else {
            aus.push_back(ersetzen(b) ? '_' : static_cast<char>(b));
        }
    }
    return aus;
}

// The first bytes of text, at most laenge, ending before a character that goes on.
std::size_t zeichengrenze(const Text& text, std::size_t laenge) {
    while (laenge > 0 && laenge < text.size() &&
           (static_cast<unsigned char>(text[laenge]) & 0xC0) == 0x80) {
        --laenge;
    }
    return laenge;
}

Text gekuerzt(const Text& name) {
    if (name.size() <= kHoechstlaenge) {
        return name;
    }
    const std::size_t punkt = name.rfind('.');
    Text endung;
    if (punkt != Text::npos && punkt > 0 && name.size() - punkt <= 16) {
        endung = name.substr(punkt);
    }
    const std::size_t platz = kHoechstlaenge - endung.size();
    return name.substr(0, zeichengrenze(name, platz)) + endung;
}

}  // namespace

Text anhangendung(const Feld& mimetyp) {
    if (mimetyp) {
        Text typ;
        for (const char c : *mimetyp) {
            if (c == ';') {
                break;
            }
            if (c != ' ' && c != '\t') {
                typ.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
        }
        for (const auto& [art, endung] : kEndungen) {
            if (typ == art) {
                return Text(endung);
            }
        }
    }
    return ".bin";
}

Text sicheranhangname(const Anhang& anhang, int nummer) {
    Text name;
    if (anhang.dateiname) {
        std::string_view roh = *anhang.dateiname;
        const std::size_t trenner = roh.find_last_of("/\\");
        if (trenner != std::string_view::npos) {
            roh.remove_prefix(trenner + 1);
        }
        name = bereinigt(roh);
        const auto anfang = std::find_if_not(name.begin(), name.end(), randzeichen);
        name.erase(name.begin(), anfang);
        while (!name.empty() && randzeichen(name.back())) {
            name.pop_back();
        }
        // A name of nothing but replaced characters tells nothing about the file.
        if (std::all_of(name.begin(), name.end(), [](char c) { return c == '_'; })) {
            name.clear();
        }
    }
    if (name.empty()) {
        return "Anhang-" + formatinteger(nummer) + anhangendung(anhang.mime);
    }
    return gekuerzt(name);
}

}  // namespace tolvek
