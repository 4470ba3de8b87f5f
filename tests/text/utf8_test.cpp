// UTF-8 of the attachments' names and descriptions to the UTF-16 the PDF library takes: any
// bytes give a text, a broken sequence one replacement character.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvek {
namespace {

TEST(Utf8, ZuUtf16) {
    struct Fall {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const std::vector<Fall> faelle = {
        {"ASCII", "a.csv", u"a.csv"},
        {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\x8F",
         u"\u00e4\u20ac\U0001F4CF"},
        {"NUL stays", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"cut short at the end", "a\xE2\x82", u"a\uFFFD"},
        {"cut short before ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"byte that starts nothing", "\xFF", u"\uFFFD"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(utf8zuutf16(f.utf8), f.utf16);
    }
}

}  // namespace
}  // namespace tolvek
