#pragma once
// A file written beside the PDF under the first of its numbered names that no file has yet.

#include <functional>
#include <string_view>

#include "text/text.h"

namespace tolvek {

// Writes daten to ziel(1), or where a file of that name exists already to ziel(2), ziel(3), ...,
// each through a new file renamed into place only where nothing has the name, so no file is
// ever replaced. Returns the path written; raises EInOutError when the file cannot be written
// or 10000 names are taken.
Text schreibefrei(const std::function<Text(int n)>& ziel, std::string_view daten);

}  // namespace tolvek
