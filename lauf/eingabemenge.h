#pragma once
// The files one call reads, by what they are on disk rather than by how they are named: an
// output of the call must never take the place of one of them, whether named "a.xml",
// "./a.xml", through a link or through a second hard link.

#include <set>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "text/text.h"

namespace tolvek {

class Eingabemenge {
  public:
    Eingabemenge() = default;
    // Looks each file up once; a name that leads to no file stands for none.
    explicit Eingabemenge(const std::vector<Text>& pfade);

    // Whether pfad leads to one of the files, now.
    bool enthaelt(const Text& pfad) const;

  private:
    std::set<std::pair<dev_t, ino_t>> dateien_;
};

}  // namespace tolvek
