#pragma once
// The attachments' names and descriptions come from the XML as UTF-8; the PDF library takes
// UTF-16.

#include <string>
#include <string_view>

namespace tolvek {

// UTF-16 of a UTF-8 text. A byte that starts no valid sequence (an overlong form, a
// surrogate, beyond U+10FFFF, cut short) becomes U+FFFD, so any bytes give a text.
std::u16string utf8zuutf16(std::string_view utf8);

}  // namespace tolvek
