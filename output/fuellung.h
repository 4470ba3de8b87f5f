#pragma once
// One filled rectangle a sink was asked for: what the recording keeps and what the printer sink
// holds until its job runs.

#include <cstdint>

namespace tolvek {

struct Fuellung {
    int32_t seite;  // 1 for the first page of the run
    double x;       // the top-left corner, millimetres from the page's left edge
    double y;       // and from its top edge
    double breite;  // millimetres
    double hoehe;

    bool operator==(const Fuellung&) const = default;
};

}  // namespace tolvek
