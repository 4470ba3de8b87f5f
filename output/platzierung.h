#pragma once
// One placement a sink was asked for: what the recording keeps and what the printer sink holds
// until its job runs.

#include <cstdint>

#include "text/text.h"

namespace tolvek {

struct Platzierung {
    int32_t seite;  // 1 for the first page of the run
    int32_t x;      // whole millimetres from the page's left edge
    int32_t y;      // whole millimetres from the page's top edge
    Text text;      // after the normalisation
    Text schriftart;
    int32_t groesse;  // points
    bool operator==(const Platzierung&) const = default;
};

}  // namespace tolvek
