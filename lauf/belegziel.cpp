#include "lauf/belegziel.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "eingang/pdfmodul.h"
#include "lauf/nebenher.h"
#include "output/herkunft.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

bool regulaer(const Text& pfad) {
    struct stat info {};
    return ::stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// ersetzbar for the regular file at pfad, whose end liesherkunft has read: the mark decides. A
// PDF without it may be one of ours written before the mark, which recorded the name only in
// its document information, and that takes qpdf to read.
bool ersetzbar(const Pdfherkunft& herkunft, const Text& pfad, const Text& erechnung) {
    if (herkunft.art != Pdfherkunft::Art::unvermerkt) {
        return herkunft.art == Pdfherkunft::Art::vermerkt && herkunft.erechnung == erechnung;
    }
    try {
        const std::optional<std::string> name = pdfherkunft(pfad);
        return name && *name == erechnung;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool ersetzbar(const Text& pfad, const Text& erechnung) {
    return !regulaer(pfad) || ersetzbar(liesherkunft(pfad), pfad, erechnung);
}

Zielpruefung::Zielpruefung(Text erechnung, bool pruefen)
    : erechnung_(std::move(erechnung)), pruefen_(pruefen) {}

void Zielpruefung::vorab(const Text& pfad) {
    if (!pruefen_ || vorab_.valid() || vorabfrei_ || !regulaer(pfad)) {
        return;
    }
    vorabpfad_ = pfad;
    // The mark at the end answers at once; only a PDF without it is read beside the letter.
    Pdfherkunft herkunft = liesherkunft(pfad);
    if (herkunft.art != Pdfherkunft::Art::unvermerkt) {
        vorabfrei_ = ersetzbar(herkunft, pfad, erechnung_);
        return;
    }
    vorab_ = nebenher([herkunft = std::move(herkunft), pfad, erechnung = erechnung_] {
        return ersetzbar(herkunft, pfad, erechnung);
    });
}

bool Zielpruefung::frei(const Text& pfad) {
    if (!pruefen_) {
        return true;
    }
    if (vorab_.valid() && pfad == vorabpfad_) {
        vorabfrei_ = vorab_.get();
    }
    if (vorabfrei_ && pfad == vorabpfad_) {
        return *vorabfrei_;
    }
    return ersetzbar(pfad, erechnung_);
}

}  // namespace tolvek
