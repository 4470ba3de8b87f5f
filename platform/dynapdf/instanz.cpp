/*
 * Checks each export's arguments at the edge of the C interface and forwards them to the open
 * Dokument, which does the drawing and writing. dokument_ is set only by neuesdokument and
 * released only by schliessen, so every call in between returns false or 0 while no document is
 * open. schriften_ lives as long as the instance, across documents.
 */
#include "platform/dynapdf/instanz.h"

#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "platform/dynapdf/dynapdf.h"
#include "platform/dynapdf/utf16.h"

namespace dynapdf {

namespace {

// cairo keeps coordinates in 24.8 fixed point; beyond this a position would wrap around.
constexpr double kGrenze = 1.0e5;

// False for NaN, infinities and anything beyond ±kGrenze: -99999.0 passes, 1.5e5 fails.
bool koordinate(double v) {
    return std::isfinite(v) && std::fabs(v) <= kGrenze;
}

Dokumentinfo neueinfo() {
    // TOLVEK_VERSION is joined as an adjacent string literal; the producer adds cairo's runtime
    // version, and quelle stays empty until Instanz::quelle sets it.
    const std::string programm = "Tolvek Kavrin " TOLVEK_VERSION;
    return {programm + " (dynapdf.dll, cairo " + cairo_version_string() + ")", programm,
            zeitpunkt(std::time(nullptr)).pdf, std::string()};
}

}  // namespace

bool Instanz::neuesdokument(const char* ausgabedatei) {
    if (dokument_ || ausgabedatei == nullptr) {
        return false;
    }
    // The document is completed in a local and moved in last, so if building it throws, dokument_
    // stays null and no half-made document remains.
    auto dokument = std::make_unique<Dokument>(neueinfo());
    dokument->ausgabedatei(ausgabedatei);
    dokument_ = std::move(dokument);
    return true;
}

bool Instanz::neueseite() {
    return dokument_ && dokument_->neueseite();
}

bool Instanz::seitebeenden() {
    return dokument_ && dokument_->seitebeenden();
}

bool Instanz::seitenformat(int32_t nummer) {
    const Seitenformat* format = dynapdf::seitenformat(nummer);
    return dokument_ && format != nullptr && dokument_->format(*format);
}

int32_t Instanz::schrift(const char16_t* familie, int32_t stil, double groesse, int32_t,
                         int32_t codepage) {
    // Fonts are always embedded (as subsets), so either value of einbetten is accepted.
    if (!dokument_ || familie == nullptr || stil != DYNAPDF_STYLE_REGULAR ||
        codepage != DYNAPDF_CODEPAGE_1252 || !(groesse > 0.0) || !koordinate(groesse)) {
        return 0;
    }
    const Schriften::Treffer treffer = schriften_.suche(familie);
    // A treffer.nummer of 0 counts as failure; the number is returned only once the document has
    // accepted the family.
    if (treffer.nummer == 0 || !dokument_->schrift(treffer.familie, groesse)) {
        return 0;
    }
    return treffer.nummer;
}

bool Instanz::schreibe(double x, double y, const char16_t* text) {
    if (!dokument_ || text == nullptr || !koordinate(x) || !koordinate(y)) {
        return false;
    }
    return dokument_->schreibe(x, y, utf8(text));
}

bool Instanz::fuelle(double x, double y, double breite, double hoehe) {
    if (!dokument_ || !koordinate(x) || !koordinate(y) || !koordinate(breite) ||
        !koordinate(hoehe) || !(breite > 0.0) || !(hoehe > 0.0)) {
        return false;
    }
    return dokument_->fuelle(x, y, breite, hoehe);
}

bool Instanz::maske(double x, double y, double breite, double hoehe, int32_t spalten,
                    int32_t zeilen, const uint8_t* zellen) {
    // Beyond a few thousand cells a side no code is drawn; the bound keeps the image small.
    constexpr int32_t kHoechstens = 4096;
    // With both sides at most kHoechstens, zellen may need up to 4096 * 4096 = 16,777,216 bytes, a
    // count that fits in int32_t.
    if (!dokument_ || zellen == nullptr || !koordinate(x) || !koordinate(y) ||
        !koordinate(breite) || !koordinate(hoehe) || !(breite > 0.0) || !(hoehe > 0.0) ||
        spalten < 1 || spalten > kHoechstens || zeilen < 1 || zeilen > kHoechstens) {
        return false;
    }
    return dokument_->maske(x, y, breite, hoehe, spalten, zeilen, zellen);
}

bool Instanz::bette(const char16_t* name, const char16_t* mimetyp, const char16_t* beschreibung,
                    const void* daten, uint32_t laenge) {
    // Only name must be non-empty; empty mimetype and description pass, and null daten is accepted
    // only with laenge 0.
    if (!dokument_ || name == nullptr || *name == u'\0' || mimetyp == nullptr ||
        beschreibung == nullptr || (daten == nullptr && laenge > 0)) {
        return false;
    }
    return dokument_->bette(name, mimetyp, beschreibung, static_cast<const char*>(daten), laenge);
}

bool Instanz::ausgabedatei(const char* name) {
    // Unlike neuesdokument, which passes an empty name on, this refuses it.
    if (!dokument_ || name == nullptr || *name == '\0') {
        return false;
    }
    dokument_->ausgabedatei(name);
    return true;
}

bool Instanz::quelle(const char* name) {
    if (!dokument_ || name == nullptr) {
        return false;
    }
    dokument_->quelle(name);
    return true;
}

bool Instanz::schliessen() {
    if (!dokument_) {
        return false;
    }
    // The document is closed whatever happens while it is written.
    std::unique_ptr<Dokument> dokument = std::move(dokument_);
    // Moved out before writing, so even an exception from schliessen leaves the instance without a
    // document; the local destroys it while unwinding.
    const bool geschrieben = dokument->schliessen();
    // The caller reads the reason of a failure from errno, which the teardown must not change.
    const int grund = errno;
    dokument.reset();
    // errno is restored only on failure; after a successful write it holds whatever the teardown
    // left.
    if (!geschrieben) {
        errno = grund;
    }
    return geschrieben;
}

}  // namespace dynapdf
