#pragma once
// Reads the business terms of a UBL Invoice or CreditNote into a Beleg.

#include <string_view>

#include "beleg/beleg.h"
#include "text/text.h"

namespace tolvek {

// The Beleg of the UBL document in text (UTF-8, or the encoding its XML declaration or byte
// order mark names; the first element whose local name is Invoice or CreditNote, so an
// envelope around it is fine). Elements are matched by their qualified names with the
// prefixes cbc: and cac:, as the canonical UBL the one way in hands over writes them. One pugixml
// parse of the text; no DTD, no external entity. Raises tolvek::Exception with a German message
// when the text is no well-formed XML or holds no Invoice or CreditNote.
Beleg lesebeleg(std::string_view text);
// The same, parsed where the text lies: its bytes are overwritten, and a long invoice needs no
// second copy of its text while it is read.
Beleg lesebeleg(Text&& text);

}  // namespace tolvek
