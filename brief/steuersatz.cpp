/*
 * Tells whether an item's VAT text stands for a given whole rate, byte by byte.
 */
#include "brief/steuersatz.h"

#include <algorithm>

#include "text/zahlen.h"

namespace tolvek {

bool satzpasst(const Text& satz, const Text& ganz) {
    if (satz.size() < ganz.size() || satz.compare(0, ganz.size(), ganz) != 0) {
        return false;
    }
    if (satz.size() == ganz.size()) {
        return true;
    }
    // Stops longer numbers with the same prefix here: "70" against "7" fails.
    if (satz[ganz.size()] != decimalseparator()) {
        return false;
    }
    return std::all_of(satz.begin() + static_cast<std::ptrdiff_t>(ganz.size()) + 1, satz.end(),
                       [](char c) { return c == '0'; });
}

}  // namespace tolvek
