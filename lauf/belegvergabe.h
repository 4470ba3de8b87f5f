#pragma once
// The PDF paths one call has written, so that a later e-invoice of the same call never replaces
// one of them: invoices of different suppliers often share a number.

#include <map>
#include <mutex>
#include <set>

#include "text/text.h"

namespace tolvek {

// "Beleg-1.pdf" as its n-th copy: "Beleg-1 (n).pdf".
Text nummeriert(const Text& pdfpfad, int n);

class Belegvergabe {
  public:
    Belegvergabe() = default;
    virtual ~Belegvergabe() = default;
    Belegvergabe(const Belegvergabe&) = delete;
    Belegvergabe& operator=(const Belegvergabe&) = delete;

    // Tells early which path the run will ask for, so that runs side by side need not wait
    // for this one when their paths cannot meet. Runs one after another need not be told.
    virtual void vormerken(const Text& pdfpfad) { static_cast<void>(pdfpfad); }
    // Whether another run of the call may wait for this one's path. Only then is the PDF
    // written ahead of its path: alone, a run gains nothing by it and pays a file and a rename.
    virtual bool mitanderen() const { return true; }
    // The path a PDF meant for pdfpfad gets: pdfpfad itself when no earlier file of this call
    // took it, else the first free numbered copy. The path counts as taken from now on; a run
    // whose PDF is then not written hands it back with freigeben.
    virtual Text vergib(const Text& pdfpfad);
    virtual void freigeben(const Text& pfad);

    // The same file named two ways ("a/B.pdf", "./a/B.pdf") has one key.
    static Text schluessel(const Text& pfad);

  private:
    std::mutex schutz_;  // renders of one call may run side by side
    std::set<Text> vergeben_;
    std::map<Text, int> ersterfreier_;  // key of a wanted path -> the first number not known taken
};

}  // namespace tolvek
