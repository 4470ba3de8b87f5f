#pragma once
// A text of the e-invoice wrapped into the rows of a column.

#include <cstdint>
#include <vector>

#include "text/text.h"

namespace tolvek {

// The rows of text for a column breite millimetres wide at groesse points, each as the e-invoice
// writes it (placing normalises it). Every line break of the text (LF, CR LF or CR, also as a
// character reference) starts a row. A line that fits stays whole, as written; a longer one is
// wrapped at blanks, which are dropped where a row ends, and a word wider than the column
// alone is cut where it fills a row. Of a text of several lines, the blank rows in front and at
// the end are left out (the line break that ends payment terms, the indentation in front of a
// closing tag); one between two lines stays, so a blank line keeps its gap.
std::vector<Text> umbrechen(const Text& text, int32_t groesse, int32_t breite);

}  // namespace tolvek
