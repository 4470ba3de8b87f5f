/*
 * Serialises path grants among runs that go side by side, under one mutex and one condition
 * variable that every state or key change wakes. Each Lauf forwards to the shared object with its
 * rank, and destroying it ends the run. vergib waits for its turn, then numbers past taken paths,
 * but waits where the holder still writes.
 */
#include "layout/reihenvergabe.h"

#include <stdexcept>

namespace tolvek {

Reihenvergabe::Reihenvergabe(std::size_t laeufe) : stand_(laeufe, Stand::offen) {}

Reihenvergabe::Lauf::~Lauf() {
    reihe_.beende(rang_);
}

Text Reihenvergabe::Lauf::vergib(const Text& pdfpfad) {
    return reihe_.vergib(rang_, pdfpfad);
}

void Reihenvergabe::Lauf::freigeben(const Text& pfad) {
    reihe_.freigeben(pfad);
}

void Reihenvergabe::rueckevor() {
    while (vorne_ < stand_.size() && stand_[vorne_] != Stand::offen) {
        ++vorne_;
    }
}

Text Reihenvergabe::vergib(std::size_t rang, const Text& pdfpfad) {
    // Checked before anything else, so stand_[rang] is always in range below.
    if (rang >= stand_.size()) {
        throw std::out_of_range("Reihenvergabe: no such run");
    }
    std::unique_lock<std::mutex> sperre(schutz_);
    // Until every earlier run has named its path, one of them may still take ours.
    geaendert_.wait(sperre, [&] { return vorne_ >= rang; });
    for (;;) {
        Text pfad = pdfpfad;
        bool warten = false;
        for (int n = 2;; ++n) {
            const auto genommen = vergeben_.find(Belegvergabe::schluessel(pfad));
            if (genommen == vergeben_.end()) {
                break;
            }
            // An ended run's path stays taken and is numbered past; a writing one may still be
            // freed.
            if (stand_[genommen->second] == Stand::schreibt) {
                // Written or handed back decides whether the path is free; one after
                // another, this run would only have come after that.
                warten = true;
                break;
            }
            pfad = nummeriert(pdfpfad, n);
        }
        if (!warten) {
            vergeben_[Belegvergabe::schluessel(pfad)] = rang;
            stand_[rang] = Stand::schreibt;
            // Once this run is not open, vorne_ may move past it, releasing the next run.
            rueckevor();
            geaendert_.notify_all();
            return pfad;
        }
        geaendert_.wait(sperre);
    }
}

void Reihenvergabe::freigeben(const Text& pfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    vergeben_.erase(Belegvergabe::schluessel(pfad));
    geaendert_.notify_all();
}

void Reihenvergabe::beende(std::size_t rang) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    if (rang < stand_.size()) {
        stand_[rang] = Stand::beendet;
        rueckevor();
    }
    geaendert_.notify_all();
}

}  // namespace tolvek
