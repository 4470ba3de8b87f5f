#pragma once
// Where a row of a wrapped text ends: the name column takes a fixed number of bytes, but a row
// that ended inside a character or an entity reference would print garbage on both rows.

#include <cstddef>
#include <string_view>

namespace tolvek {

// How many bytes of text from von make the row: hoechstens, or fewer so that a UTF-8 sequence
// or an entity reference ("&amp;", "&#228;") that the cut would split starts the next row. A row
// that would then be empty (a sequence longer than the row) keeps all hoechstens bytes.
std::size_t zeilenlaenge(std::string_view text, std::size_t von, std::size_t hoechstens);

}  // namespace tolvek
