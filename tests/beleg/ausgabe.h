#pragma once
// How a failing check shows a decimal and a finding: as text, not as bytes.

#include <ostream>

#include "beleg/befund.h"
#include "text/dezimal.h"

namespace tolvek {

inline void PrintTo(const Dezimal& d, std::ostream* os) {
    *os << d.text();
}

inline void PrintTo(const Befund& b, std::ostream* os) {
    *os << "{" << b.regel << ", " << b.text << "}";
}

}  // namespace tolvek
