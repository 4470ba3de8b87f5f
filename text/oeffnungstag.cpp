/*
 * Finds the leftmost opening tag that begins with the head "<" + open and returns 1-based
 * positions: its "<" and the byte behind its ">".
 */
#include "text/oeffnungstag.h"

#include <cstddef>

namespace tolvek {

namespace {

bool istleerraum(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

Oeffnungstag Oeffnungssuche::in(std::string_view s) const {
    std::size_t von = 0;
    for (;;) {
        const std::size_t i = s.find(kopf_, von);
        if (i == std::string_view::npos) {
            return {};
        }
        const std::size_t hinterkopf = i + kopf_.size();
        if (hinterkopf < s.size()) {
            if (s[hinterkopf] == '>') {
                // Both positions are 1-based. For "<a>" with the head "<a", i is 0 and hinterkopf
                // is 2, so p is 1 and hinter is 4.
                return {static_cast<int32_t>(i + 1), static_cast<int32_t>(hinterkopf + 2)};
            }
            if (istleerraum(s[hinterkopf])) {
                const std::size_t zu = s.find('>', hinterkopf);
                if (zu == std::string_view::npos) {
                    // No ">" further on: no later tag can be complete either.
                    return {};
                }
                if (s[zu - 1] != '/') {
                    return {static_cast<int32_t>(i + 1), static_cast<int32_t>(zu + 2)};
                }
            }
        }
        // No match here: the head was followed by a further name byte, it ended a self-closing
        // tag, or it stood at the very end. The search resumes one byte further on.
        von = i + 1;
    }
}

}  // namespace tolvek
