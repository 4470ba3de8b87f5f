#pragma once
// Where the lines of a UBL document stand in its text, found without parsing it: a long invoice
// is nearly all lines, and its business terms can then be read one line at a time instead of
// from one tree of the whole document.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvek {

struct Zeilenbereich {
    std::size_t anfang;  // the '<' of the line's start tag
    std::size_t ende;    // one past the '>' of its end tag (or of its empty-element tag)
};

struct Zeilenbereiche {
    bool gutschrift = false;  // the document element is a CreditNote
    // The document element's children named cac:InvoiceLine (cac:CreditNoteLine in a
    // CreditNote), in document order.
    std::vector<Zeilenbereich> zeilen;
};

// The lines of text when it is a UTF-8 document (no byte order mark of another encoding, no
// other encoding declared) whose document element has the local name Invoice or CreditNote.
// The scan follows tags, end tags, quoted attribute values, comments, CDATA sections,
// processing instructions and a DOCTYPE before the document element; nothing when the text
// holds anything else it cannot follow, so the caller parses the whole document instead. It
// does not check that the markup is well-formed: whoever parses the pieces does.
std::optional<Zeilenbereiche> zeilenbereiche(std::string_view text);

}  // namespace tolvek
