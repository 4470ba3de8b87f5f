#pragma once
// The bytes of a base64 text (RFC 4648, the standard alphabet with "=" padding), as an
// xs:base64Binary element carries an embedded attachment.

#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// The decoded bytes, or nothing when the text is no base64: a character outside the alphabet,
// a length that is no multiple of four, padding anywhere but at the end, or bits behind the
// last byte that are not zero. White space (blank, tab, line ends) anywhere is left out, since
// encoders break their lines.
std::optional<std::string> ausbase64(std::string_view text);

}  // namespace tolvek
