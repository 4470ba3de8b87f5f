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

}  // namespace

bool ersetzbar(const Text& pfad, const Text& erechnung) {
    if (!regulaer(pfad)) {
        return true;
    }
    const Pdfherkunft herkunft = liesherkunft(pfad);
    if (herkunft.art != Pdfherkunft::Art::unvermerkt) {
        return herkunft.art == Pdfherkunft::Art::vermerkt && herkunft.erechnung == erechnung;
    }
    // A PDF without the mark at its end: one of ours written before the mark recorded the name
    // only in its document information, which takes qpdf to read.
    try {
        const std::optional<std::string> name = pdfherkunft(pfad);
        return name && *name == erechnung;
    } catch (const Exception&) {
        return false;
    }
}

Zielpruefung::Zielpruefung(Text erechnung, bool pruefen)
    : erechnung_(std::move(erechnung)), pruefen_(pruefen) {}

void Zielpruefung::vorab(const Text& pfad) {
    if (!pruefen_ || vorab_.valid() || !regulaer(pfad) ||
        liesherkunft(pfad).art != Pdfherkunft::Art::unvermerkt) {
        return;
    }
    vorabpfad_ = pfad;
    vorab_ = nebenher([pfad, erechnung = erechnung_] { return ersetzbar(pfad, erechnung); });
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
