#pragma once
// A long invoice's business terms read one line at a time: the parsed tree of a whole document
// takes several times its text, and of a long invoice nearly all of that is lines.

#include <optional>
#include <string_view>

#include "beleg/beleg.h"

namespace tolvek {

// The Beleg of the UBL document in text, as lesebeleg reads it, with each of the document
// element's lines (zeilenbereiche.h) parsed on its own and the rest of the document parsed
// once without them. Nothing when the scan cannot find the lines, the document has none, or
// any piece does not parse: the caller then parses the whole document, which also gives the
// message for what is wrong with it. lesebeleg takes this way from 8 MB on.
std::optional<Beleg> lesestueckweise(std::string_view text);

}  // namespace tolvek
