// The name an attachment is saved and embedded under: one plain base name, whatever the sender
// wrote.
#include "beleg/anhangname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvek {
namespace {

// Only the name and MIME type are set, and the attachment is marked embedded. Every other field
// keeps its default.
Anhang anhang(Feld dateiname, Feld mime = std::nullopt) {
    Anhang a;
    a.dateiname = std::move(dateiname);
    a.mime = std::move(mime);
    a.eingebettet = true;
    return a;
}

// Every case passes index 3, so a fallback name reads "Anhang-3" with the extension taken from the
// MIME type, and ".bin" when the type is unknown or absent. A path keeps only its last component.
// Control characters, including C1 and NUL, and the characters Windows refuses each become '_'.
// Leading and trailing dots and blanks are dropped.
TEST(Anhangname, EinSichererGrundname) {
    struct Fall {
        const char* name;
        Feld dateiname;
        Feld mime;
        Text erwartet;
    };
    const std::vector<Fall> faelle = {
        {"plain name", "Stundenzettel.csv", "text/csv", "Stundenzettel.csv"},
        {"umlauts stay",
         "Ma\xC3\x9F"
         "e M\xC3\xA4rz.pdf",
         std::nullopt,
         "Ma\xC3\x9F"
         "e M\xC3\xA4rz.pdf"},
        {"relative path", "../../.bashrc", std::nullopt, "bashrc"},
        {"absolute path", "/etc/passwd", std::nullopt, "passwd"},
        {"Windows path", "C:\\Users\\x\\Lieferschein.pdf", std::nullopt, "Lieferschein.pdf"},
        {"ends in a slash", "ordner/", "application/pdf", "Anhang-3.pdf"},
        {"only dots", "..", "text/csv", "Anhang-3.csv"},
        {"NUL and control characters", std::string("a\0b\x1b[2Jc\x7f.txt", 13), std::nullopt,
         "a_b_[2Jc_.txt"},
        {"C1 control",
         "a\xC2\x85"
         "b.txt",
         std::nullopt, "a_b.txt"},
        {"characters Windows refuses", "Re:1*2?\"<>|.pdf", std::nullopt, "Re_1_2_____.pdf"},
        {"nothing but replaced characters", "\x01\x02", "image/png", "Anhang-3.png"},
        {"leading and trailing dots and blanks", " .versteckt. ", std::nullopt, "versteckt"},
        {"no name", std::nullopt, "application/pdf", "Anhang-3.pdf"},
        {"empty name", "", "application/vnd.oasis.opendocument.spreadsheet", "Anhang-3.ods"},
        {"MIME type with parameters and case", std::nullopt, "Text/CSV; charset=UTF-8",
         "Anhang-3.csv"},
        {"unknown MIME type", std::nullopt, "application/x-unbekannt", "Anhang-3.bin"},
        {"no MIME type", std::nullopt, std::nullopt, "Anhang-3.bin"},
    };
    // The trace names the failing case.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(sicheranhangname(anhang(f.dateiname, f.mime), 3), f.erwartet);
    }
}

// A long name keeps its extension and never ends inside a character.
TEST(Anhangname, LangerNameBehaeltSeineEndung) {
    // A hundred two-byte characters make 200 bytes, which with ".xlsx" exceeds the 120-byte limit
    // checked below.
    std::string lang;
    for (int i = 0; i < 100; ++i) {
        lang += "\xC3\xA4";  // 200 bytes of "ä"
    }
    const Text name = sicheranhangname(anhang(lang + ".xlsx"), 1);
    EXPECT_LE(name.size(), 120u);
    ASSERT_GE(name.size(), 5u);
    EXPECT_EQ(name.substr(name.size() - 5), ".xlsx");
    // Each "ä" is two bytes, so an even byte count before the extension means the cut split no
    // character.
    EXPECT_EQ(name.substr(0, name.size() - 5).size() % 2, 0u) << name;
}

}  // namespace
}  // namespace tolvek
