#include "lauf/reihenvergabe.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "lauf/belegname.h"

namespace tolvek {

Reihenvergabe::Reihenvergabe(std::size_t laeufe, Eingabemenge eingaben)
    : eingaben_(std::move(eingaben)), stand_(laeufe, Stand::offen), stamm_(laeufe) {}

Reihenvergabe::Lauf::~Lauf() {
    reihe_.beende(rang_);
}

void Reihenvergabe::Lauf::vormerken(const Text& pdfpfad) {
    reihe_.vormerken(rang_, pdfpfad);
}

bool Reihenvergabe::Lauf::mitanderen() const {
    return reihe_.stand_.size() > 1;
}

Text Reihenvergabe::Lauf::vergib(const Text& pdfpfad) {
    return reihe_.vergib(rang_, pdfpfad);
}

void Reihenvergabe::Lauf::freigeben(const Text& pfad) {
    reihe_.freigeben(pfad);
}

Text Reihenvergabe::stamm(const Text& pdfpfad) {
    Text s = Belegvergabe::schluessel(pdfpfad);
    if (hatpdfendung(s)) {
        s.resize(s.size() - kPdfendung.size());
    }
    // " (2)", " (3) (2)", ...: every numbered copy of a copy still has the same stamm.
    for (;;) {
        if (s.size() < 4 || s.back() != ')') {
            return s;
        }
        std::size_t i = s.size() - 1;
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') {
            --i;
        }
        if (i == s.size() - 1 || i < 3 || s[i - 1] != '(' || s[i - 2] != ' ') {
            return s;
        }
        s.resize(i - 2);
    }
}

void Reihenvergabe::rueckevor() {
    while (vorne_ < stand_.size() && stand_[vorne_] != Stand::offen) {
        ++vorne_;
    }
}

void Reihenvergabe::merke(std::size_t rang, const Text& pdfpfad) {
    if (rang >= stand_.size()) {
        throw std::out_of_range("Reihenvergabe: no such run");
    }
    if (stand_[rang] != Stand::offen) {
        return;
    }
    stamm_[rang] = stamm(pdfpfad);
    unfertig_[stamm_[rang]].insert(rang);
    stand_[rang] = Stand::vorgemerkt;
    rueckevor();
    geaendert_.notify_all();
}

void Reihenvergabe::vormerken(std::size_t rang, const Text& pdfpfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    merke(rang, pdfpfad);
}

Text Reihenvergabe::vergib(std::size_t rang, const Text& pdfpfad) {
    std::unique_lock<std::mutex> sperre(schutz_);
    merke(rang, pdfpfad);
    const std::set<std::size_t>& gleiche = unfertig_[stamm_[rang]];
    // Until every earlier run has said which path it wants, one of them may take ours; an
    // earlier run of the same stamm decides by writing or handing back whether a path is free.
    geaendert_.wait(sperre, [&] { return vorne_ > rang && *gleiche.begin() == rang; });
    // Numbers below the hint are known to be taken: taken paths stay taken until one is handed
    // back, which forgets every hint. So many files of one number cost one step each.
    int& ab = ersterfreier_[Belegvergabe::schluessel(pdfpfad)];
    int n = std::max(ab, 1);
    Text pfad = n == 1 ? pdfpfad : nummeriert(pdfpfad, n);
    while (vergeben_.count(Belegvergabe::schluessel(pfad)) > 0 || eingaben_.enthaelt(pfad)) {
        pfad = nummeriert(pdfpfad, ++n);
    }
    ab = n + 1;
    vergeben_[Belegvergabe::schluessel(pfad)] = rang;
    stand_[rang] = Stand::schreibt;
    return pfad;
}

void Reihenvergabe::freigeben(const Text& pfad) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    vergeben_.erase(Belegvergabe::schluessel(pfad));
    ersterfreier_.clear();
}

void Reihenvergabe::beende(std::size_t rang) {
    const std::lock_guard<std::mutex> sperre(schutz_);
    if (rang >= stand_.size()) {
        return;
    }
    if (stand_[rang] == Stand::vorgemerkt || stand_[rang] == Stand::schreibt) {
        const auto gleiche = unfertig_.find(stamm_[rang]);
        gleiche->second.erase(rang);
        if (gleiche->second.empty()) {
            unfertig_.erase(gleiche);
        }
    }
    stand_[rang] = Stand::beendet;
    rueckevor();
    geaendert_.notify_all();
}

}  // namespace tolvek
