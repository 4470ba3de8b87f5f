#pragma once
// The constructs of XML markup for the scans over raw text that pass over what is no element:
// what begins at a "<" and where it ends. Each scan decides for itself what a construct means
// where it expects none (a DOCTYPE after the document element, CDATA outside it) and what it
// makes of one the text ends inside.

#include <cstddef>
#include <string_view>

namespace tolvek {

enum class Markup {
    starttag,     // "<" and anything not below: a start tag or an empty-element tag
    endtag,       // "</"
    kommentar,    // "<!--"
    cdata,        // "<![CDATA["
    anweisung,    // "<?": a processing instruction, the XML declaration among them
    doctype,      // "<!DOCTYPE"
    deklaration,  // any other "<!"
};

// The kind of construct whose "<" is text[i]. A "<" with nothing behind it counts as a start
// tag, since a name may follow beyond the bytes at hand; a scan that wants a name checks its
// first byte itself.
Markup markupart(std::string_view text, std::size_t i);

// One past the last byte of the construct of that kind whose "<" is text[i]; npos when the text
// ends inside it. A comment ends with the first "-->" behind its "<!--", CDATA with "]]>", an
// instruction with "?>" behind its "<?"; a DOCTYPE with the ">" behind its internal subset,
// passing over quoted texts and the subset's comments and instructions, which may hold ">" and
// "]"; an end tag and any other declaration with the next ">"; a start tag with the first ">"
// behind its name that is not inside a quoted value.
std::size_t markupende(std::string_view text, std::size_t i, Markup art);

// Where the name that begins at text[i] ends: at the first white space, "/" or ">", or at the
// end of the text.
std::size_t namensende(std::string_view text, std::size_t i);

}  // namespace tolvek
