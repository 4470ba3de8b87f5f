// The constructs of raw markup the scans pass over: where each ends, above all where the text
// inside it looks like the end of something else.

#include "text/markup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tolvek {
namespace {

constexpr std::size_t kOffen = std::string_view::npos;

TEST(Markup, ArtUndEnde) {
    struct Fall {
        const char* name;
        std::string text;  // the construct at 0, followed by what must stay outside it
        Markup art;
        std::size_t ende;  // kOffen: the text ends inside it
    };
    const std::vector<Fall> faelle = {
        {"start tag", "<cbc:ID>1", Markup::starttag, 8},
        {"'>' and the other quote in quoted values", "<a b='>\"' c=\"'>\">x>", Markup::starttag,
         17},
        {"empty-element tag", "<a/><b>", Markup::starttag, 4},
        {"a quoted value that does not end", "<a b='x>", Markup::starttag, kOffen},
        {"a '<' at the end of the text", "<", Markup::starttag, kOffen},
        {"end tag", "</a >b>", Markup::endtag, 5},
        {"comment holding markup", "<!-- <a> -- -->x-->", Markup::kommentar, 15},
        {"a comment's '>' right behind its opening", "<!-->x-->-->", Markup::kommentar, 9},
        {"'<!--->' ends no comment", "<!--->", Markup::kommentar, kOffen},
        {"CDATA ending in brackets", "<![CDATA[<a>]]]>]]>", Markup::cdata, 16},
        {"XML declaration", "<?xml version=\"1.0\"?><a>", Markup::anweisung, 21},
        {"an instruction's '?' alone ends nothing", "<?pi a?b>c?>?>", Markup::anweisung, 12},
        {"'<?>' ends no instruction", "<?>", Markup::anweisung, kOffen},
        {"DOCTYPE", "<!DOCTYPE html><a>", Markup::doctype, 15},
        {"DOCTYPE with '>' in its system identifier", "<!DOCTYPE x SYSTEM \"a>b\"><a>",
         Markup::doctype, 25},
        {"internal subset", "<!DOCTYPE x [<!ELEMENT x ANY>]><a>", Markup::doctype, 31},
        {"empty internal subset and a blank before '>'", "<!DOCTYPE x [] ><a>", Markup::doctype,
         16},
        {"'>' and ']' in entity values, a comment and an instruction of the subset",
         "<!DOCTYPE x [<!ENTITY a \"]>\"><!-- it's ]> --><?pi ]>?>]><a>", Markup::doctype, 56},
        {"an internal subset that does not end", "<!DOCTYPE x [<!ENTITY a \"b\">", Markup::doctype,
         kOffen},
        {"a quoted text that does not end", "<!DOCTYPE x SYSTEM \"a>", Markup::doctype, kOffen},
        {"another declaration", "<!ELEMENT x ANY><a>", Markup::deklaration, 16},
        {"'<![' that is no CDATA", "<![INCLUDE[x]]>", Markup::deklaration, 15},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Behind other text, so no scan may take its start for the text's.
        const std::string vorn = "<x>";
        const std::string text = vorn + f.text;
        EXPECT_EQ(markupart(text, vorn.size()), f.art);
        const std::size_t ende = markupende(text, vorn.size(), f.art);
        EXPECT_EQ(ende, f.ende == kOffen ? kOffen : vorn.size() + f.ende);
    }
}

}  // namespace
}  // namespace tolvek
