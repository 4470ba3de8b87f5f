#pragma once
// Whether a PDF may take the place of what already lies at its path. Invoices of different
// suppliers often share a number, and so the name of their PDF: rendering one must not destroy
// the other's document, while rendering an invoice again still updates its own.

#include <future>
#include <optional>

#include "text/text.h"

namespace tolvek {

// True when a PDF made from the e-invoice named erechnung (its file name, without folder) may
// be written at pfad: nothing lies there, or a PDF this program made from an e-invoice of that
// name. Anything else there is kept: another's PDF, one of ours from another e-invoice, a
// damaged file, one that cannot be read, or one whose origin cannot be read because the PDF
// support is missing. What is no regular file is left to the writing, which fails on it.
bool ersetzbar(const Text& pfad, const Text& erechnung);

// ersetzbar for the paths one run tries. A PDF of ours names its e-invoice in its last bytes
// (output/herkunft.h); only a PDF without that mark at the first one takes qpdf to read, which
// takes about as long as the whole letter, and its check then runs beside the letter as soon
// as the header has named the path.
class Zielpruefung {
  public:
    // pruefen false: the sink writes no file, and every path counts as free.
    Zielpruefung(Text erechnung, bool pruefen);

    // Checks pfad where a regular file lies there: at once by its mark, on a thread of its own
    // for a file without one.
    void vorab(const Text& pfad);
    // ersetzbar(pfad, erechnung); for vorab's path, the result of its check.
    bool frei(const Text& pfad);

  private:
    Text erechnung_;
    bool pruefen_;
    Text vorabpfad_;
    std::future<bool> vorab_;  // waits in its destructor for a check still running
    std::optional<bool> vorabfrei_;
};

}  // namespace tolvek
