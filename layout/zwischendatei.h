#pragma once
// A temporary file holding one text for the length of a render run, removed when the run ends
// however it ends.

#include "text/text.h"

namespace tolvek {

class Zwischendatei {
  public:
    // Writes inhalt to a new file of its own in the temporary folder; raises EInOutError.
    explicit Zwischendatei(const Text& inhalt);
    ~Zwischendatei();
    Zwischendatei(const Zwischendatei&) = delete;
    Zwischendatei& operator=(const Zwischendatei&) = delete;

    const Text& pfad() const { return pfad_; }

  private:
    Text pfad_;
};

// Writes inhalt completely to the open descriptor fd; raises EInOutError.
void schreibeganz(int fd, const Text& inhalt);

}  // namespace tolvek
