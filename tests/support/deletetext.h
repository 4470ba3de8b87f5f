#pragma once
// The byte-text primitive the program itself no longer calls, kept beside copytext's cases so
// both clamp their arguments the same documented way.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvek::test {

// Removes count bytes from start (counted from 1) in place; a start below 1 or beyond the end,
// or a count of 0 or less, leaves s unchanged. Unlike copytext, a start below 1 deletes nothing.
inline void deletetext(std::string& s, int32_t start, int32_t count) {
    if (s.empty() || start < 1 || static_cast<std::size_t>(start) > s.size() || count <= 0) {
        return;
    }
    s.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

}  // namespace tolvek::test
