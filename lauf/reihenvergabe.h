#pragma once
// The PDF paths of one call whose runs go side by side. Each run gets exactly the path it would
// have got had the runs gone one after another in the order of the call. Paths of different
// invoice numbers never meet, so a run waits only until every earlier run has said which path
// it wants (right after the header), and then only for earlier runs of the same number (or of
// a name one of its numbered copies could take) until they have written or handed back theirs.

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "lauf/belegvergabe.h"
#include "lauf/eingabemenge.h"
#include "text/text.h"

namespace tolvek {

class Reihenvergabe {
  public:
    // laeufe: how many runs the call has; they are numbered 0 to laeufe - 1. A path that leads
    // to one of eingaben, the call's e-invoices, counts as taken: no PDF replaces an input.
    explicit Reihenvergabe(std::size_t laeufe, Eingabemenge eingaben = {});

    // The vergabe one run hands to rendere. Destroying it ends the run: what it wrote stays
    // taken, and later runs stop waiting for it.
    class Lauf final : public Belegvergabe {
      public:
        Lauf(Reihenvergabe& reihe, std::size_t rang) : reihe_(reihe), rang_(rang) {}
        ~Lauf() override;
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;

        void vormerken(const Text& pdfpfad) override;
        bool mitanderen() const override;
        Text vergib(const Text& pdfpfad) override;
        void freigeben(const Text& pfad) override;

      private:
        Reihenvergabe& reihe_;
        std::size_t rang_;
    };

    // The part of a path that all its numbered copies share: the key without ".pdf" and
    // without trailing " (n)". Two paths whose numbering can meet have the same stamm.
    static Text stamm(const Text& pdfpfad);

  private:
    enum class Stand { offen, vorgemerkt, schreibt, beendet };

    void vormerken(std::size_t rang, const Text& pdfpfad);
    Text vergib(std::size_t rang, const Text& pdfpfad);
    void freigeben(const Text& pfad);
    void beende(std::size_t rang);
    // Records the run's stamm; the caller holds the lock.
    void merke(std::size_t rang, const Text& pdfpfad);
    // Moves vorne_ past every run that is no longer open.
    void rueckevor();

    Eingabemenge eingaben_;
    std::mutex schutz_;
    std::condition_variable geaendert_;
    std::vector<Stand> stand_;
    std::vector<Text> stamm_;
    std::size_t vorne_ = 0;                           // the first run that has said nothing yet
    std::map<Text, std::set<std::size_t>> unfertig_;  // stamm -> runs that may still take a path
    std::map<Text, std::size_t> vergeben_;            // key of a taken path -> the run that took it
    std::map<Text, int> ersterfreier_;  // key of a wanted path -> the first number not known taken
};

}  // namespace tolvek
