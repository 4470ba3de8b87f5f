#pragma once
// The PDF paths of one call whose runs go side by side. Each run gets exactly the path it would
// have got had the runs gone one after another in the order of the call: a run asks for its
// path only once every earlier run has asked for one or ended, and waits for an earlier run
// that still writes a path it would take, because that run may yet hand it back.

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "layout/belegvergabe.h"
#include "text/text.h"

namespace tolvek {

class Reihenvergabe {
  public:
    // laeufe: how many runs the call has; they are numbered 0 to laeufe - 1.
    explicit Reihenvergabe(std::size_t laeufe);

    // The vergabe one run hands to rendere. Destroying it ends the run: what it wrote stays
    // taken, and later runs stop waiting for it.
    class Lauf final : public Belegvergabe {
      public:
        Lauf(Reihenvergabe& reihe, std::size_t rang) : reihe_(reihe), rang_(rang) {}
        ~Lauf() override;
        Text vergib(const Text& pdfpfad) override;
        void freigeben(const Text& pfad) override;

      private:
        Reihenvergabe& reihe_;
        std::size_t rang_;
    };

  private:
    enum class Stand { offen, schreibt, beendet };

    Text vergib(std::size_t rang, const Text& pdfpfad);
    void freigeben(const Text& pfad);
    void beende(std::size_t rang);
    // Moves vorne_ past every run that is no longer open.
    void rueckevor();

    std::mutex schutz_;
    std::condition_variable geaendert_;
    std::vector<Stand> stand_;
    std::size_t vorne_ = 0;                 // the first run that has neither asked nor ended
    std::map<Text, std::size_t> vergeben_;  // key of a taken path -> the run that took it
};

}  // namespace tolvek
