#include "platform/dynapdf/dokument.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/dynapdf/zieldatei.h"
#include "text/neuedatei.h"

namespace dynapdf {

namespace {

constexpr Seitenformat kA4{595.28, 841.89};

// Texts longer than this many bytes are placed piece by piece.
constexpr std::size_t kStueck = 4096;
// How far beyond the page's right edge a piece may start and still show ink (a glyph's
// overhang to the left is far smaller).
constexpr double kRand = 72.0;

// The trailer of a cairo PDF is a few hundred bytes; this reaches well over it.
constexpr long kEndelaenge = 4096;

// How large a document may grow in memory before it goes on in a temporary file: far above an
// invoice of a few pages, far below what a long one would hold.
constexpr std::size_t kSpeichergrenze = 1 << 20;

// Reads the last bytes of the file (at most kEndelaenge) and its length.
bool dateiende(std::FILE* datei, std::string& ende, std::uint64_t& laenge) {
    if (std::fflush(datei) != 0 || std::fseek(datei, 0, SEEK_END) != 0) {
        return false;
    }
    const long groesse = std::ftell(datei);
    if (groesse < 0) {
        return false;
    }
    const long anfang = groesse > kEndelaenge ? groesse - kEndelaenge : 0;
    ende.resize(static_cast<std::size_t>(groesse - anfang));
    if (std::fseek(datei, anfang, SEEK_SET) != 0 ||
        std::fread(ende.data(), 1, ende.size(), datei) != ende.size()) {
        return false;
    }
    laenge = static_cast<std::uint64_t>(groesse);
    return true;
}

}  // namespace

const Seitenformat* seitenformat(int32_t nummer) {
    return nummer == 1 ? &kA4 : nullptr;
}

bool Dokument::Puffer::indatei() {
    if (datei) {
        return true;
    }
    datei.reset(std::tmpfile());
    if (!datei ||
        std::fwrite(speicher.data(), 1, speicher.size(), datei.get()) != speicher.size()) {
        datei.reset();
        return false;
    }
    std::string().swap(speicher);
    return true;
}

bool Dokument::Puffer::schreibe(const char* daten, std::size_t laenge) {
    if (!datei && speicher.size() + laenge <= kSpeichergrenze) {
        speicher.append(daten, laenge);
        return true;
    }
    return indatei() && std::fwrite(daten, 1, laenge, datei.get()) == laenge;
}

Dokument::Dokument(const Dokumentinfo& info) : info_(info), format_(kA4) {
    flaeche_.reset(cairo_pdf_surface_create_for_stream(&Dokument::schreibeaus, &puffer_,
                                                       format_.breite, format_.hoehe));
    if (cairo_surface_status(flaeche_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("no PDF surface");
    }
    // Written by cairo too, so the file names us even if the update at the end is left out.
    cairo_pdf_surface_set_metadata(flaeche_.get(), CAIRO_PDF_METADATA_CREATOR,
                                   info_.creator.c_str());
    zeichner_.reset(cairo_create(flaeche_.get()));
    if (cairo_status(zeichner_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("no cairo context");
    }
    // Outline glyphs at their design advances: the texts stand exactly where they are put.
    Schriftoptionen optionen(cairo_font_options_create());
    cairo_font_options_set_hint_style(optionen.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(optionen.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(zeichner_.get(), optionen.get());
    cairo_set_source_rgb(zeichner_.get(), 0, 0, 0);
}

Dokument::~Dokument() {
    // Dropping an unfinished document: cairo still finishes the surface into the temporary
    // file, which is then deleted with it.
    zeichner_.reset();
    flaeche_.reset();
}

cairo_status_t Dokument::schreibeaus(void* closure, const unsigned char* daten,
                                     unsigned int laenge) {
    auto* puffer = static_cast<Puffer*>(closure);
    if (puffer->fehler || !puffer->schreibe(reinterpret_cast<const char*>(daten), laenge)) {
        if (!puffer->fehler) {
            puffer->grund = errno;
        }
        puffer->fehler = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

bool Dokument::intakt() const {
    return !geschlossen_ && !puffer_.fehler && textfehler_ == CAIRO_STATUS_SUCCESS &&
           cairo_status(zeichner_.get()) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(flaeche_.get()) == CAIRO_STATUS_SUCCESS;
}

bool Dokument::neueseite() {
    if (seiteoffen_ || !intakt()) {
        return false;
    }
    // The surface is already on the next page; its size can change until something is drawn.
    cairo_pdf_surface_set_size(flaeche_.get(), format_.breite, format_.hoehe);
    seiteoffen_ = true;
    seitebeschrieben_ = false;
    return intakt();
}

void Dokument::zeichnewartende() {
    if (fuellungwartet_) {
        cairo_fill(zeichner_.get());
        fuellungwartet_ = false;
    }
    if (wartende_.glyphen.empty()) {
        return;
    }
    cairo_show_text_glyphs(zeichner_.get(), wartende_.utf8.data(),
                           static_cast<int>(wartende_.utf8.size()), wartende_.glyphen.data(),
                           static_cast<int>(wartende_.glyphen.size()), wartende_.cluster.data(),
                           static_cast<int>(wartende_.cluster.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
    wartende_.utf8.clear();
    wartende_.glyphen.clear();
    wartende_.cluster.clear();
}

bool Dokument::seitebeenden() {
    if (!seiteoffen_ || !intakt()) {
        return false;
    }
    zeichnewartende();
    cairo_show_page(zeichner_.get());
    seiteoffen_ = false;
    return intakt();
}

bool Dokument::format(const Seitenformat& format) {
    if (!intakt()) {
        return false;
    }
    format_ = format;
    if (seiteoffen_ && !seitebeschrieben_) {
        cairo_pdf_surface_set_size(flaeche_.get(), format_.breite, format_.hoehe);
    }
    return intakt();
}

bool Dokument::schrift(Schriften::Familie* familie, double groesse) {
    if (!intakt()) {
        return false;
    }
    // Every placement sets its font again; only a text written in it makes it cairo's.
    gewaehlt_ = familie;
    gewaehltgroesse_ = groesse;
    return intakt();
}

bool Dokument::waehleschrift() {
    cairo_font_face_t* schrift = gewaehlt_->gesicht();
    if (schrift == nullptr) {
        return false;
    }
    // Only a change ends what waits for the old font.
    if (schrift != schrift_ || gewaehltgroesse_ != groesse_) {
        zeichnewartende();
        cairo_set_font_face(zeichner_.get(), schrift);
        cairo_set_font_size(zeichner_.get(), gewaehltgroesse_);
        schrift_ = schrift;
        groesse_ = gewaehltgroesse_;
    }
    return true;
}

bool Dokument::schreibe(double x, double y, const std::string& utf8) {
    if (!seiteoffen_ || gewaehlt_ == nullptr || !intakt()) {
        return false;
    }
    seitebeschrieben_ = true;
    if (utf8.empty()) {
        return true;
    }
    if (!waehleschrift()) {
        return false;
    }
    // cairo takes the text up to its first NUL.
    const std::string_view text(utf8.c_str());
    if (text.size() <= kStueck) {
        return wartet(x, format_.hoehe - y, text);
    }
    zeichnewartende();
    cairo_move_to(zeichner_.get(), x, format_.hoehe - y);
    // A text of millions of characters (a file can hold one) would cost cairo tens of bytes per
    // glyph at once. It goes in pieces, each placed where the one before ended, and ends where
    // the page does: what starts well beyond its right edge is never seen.
    std::string stueck;
    for (std::size_t von = 0; von < text.size() && intakt();) {
        std::size_t bis = std::min(text.size(), von + kStueck);
        // A piece never ends inside a character (continuation bytes are 10xxxxxx).
        while (bis < text.size() && (static_cast<unsigned char>(text[bis]) & 0xC0) == 0x80) {
            --bis;
        }
        if (bis == von) {
            bis = std::min(text.size(), von + kStueck);
        }
        stueck.assign(text, von, bis - von);
        cairo_show_text(zeichner_.get(), stueck.c_str());
        von = bis;
        double px = 0;
        double py = 0;
        cairo_get_current_point(zeichner_.get(), &px, &py);
        if (px > format_.breite + kRand) {
            break;
        }
    }
    return intakt();
}

bool Dokument::wartet(double x, double y, std::string_view text) {
    if (fuellungwartet_) {
        zeichnewartende();
    }
    cairo_glyph_t* glyphen = nullptr;
    int anzahl = 0;
    cairo_text_cluster_t* cluster = nullptr;
    int clusteranzahl = 0;
    cairo_text_cluster_flags_t richtung{};
    textfehler_ = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(zeichner_.get()), x, y, text.data(), static_cast<int>(text.size()),
        &glyphen, &anzahl, &cluster, &clusteranzahl, &richtung);
    if (textfehler_ == CAIRO_STATUS_SUCCESS && richtung != 0) {
        // Clusters in reverse order cannot follow those of other texts.
        zeichnewartende();
        cairo_show_text_glyphs(zeichner_.get(), text.data(), static_cast<int>(text.size()), glyphen,
                               anzahl, cluster, clusteranzahl, richtung);
    } else if (textfehler_ == CAIRO_STATUS_SUCCESS) {
        // Each text's clusters cover its own bytes and glyphs, so they follow one another.
        wartende_.cluster.insert(wartende_.cluster.end(), cluster, cluster + clusteranzahl);
        wartende_.utf8.append(text);
        wartende_.glyphen.insert(wartende_.glyphen.end(), glyphen, glyphen + anzahl);
    }
    cairo_glyph_free(glyphen);
    cairo_text_cluster_free(cluster);
    return intakt();
}

bool Dokument::fuelle(double x, double y, double breite, double hoehe) {
    if (!seiteoffen_ || !intakt()) {
        return false;
    }
    // Texts placed before stay below, as they would have been drawn first.
    if (!wartende_.glyphen.empty()) {
        zeichnewartende();
    }
    seitebeschrieben_ = true;
    cairo_rectangle(zeichner_.get(), x, format_.hoehe - y - hoehe, breite, hoehe);
    fuellungwartet_ = true;
    return intakt();
}

bool Dokument::maske(double x, double y, double breite, double hoehe, int32_t spalten,
                     int32_t zeilen, const uint8_t* zellen) {
    if (!seiteoffen_ || !intakt()) {
        return false;
    }
    zeichnewartende();
    seitebeschrieben_ = true;
    // One bit a cell: the PDF gets a stencil mask of that image, painted in the current black.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> bild(
        cairo_image_surface_create(CAIRO_FORMAT_A1, spalten, zeilen), &cairo_surface_destroy);
    if (cairo_surface_status(bild.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    cairo_surface_flush(bild.get());
    unsigned char* daten = cairo_image_surface_get_data(bild.get());
    const int schritt = cairo_image_surface_get_stride(bild.get());
    for (int32_t z = 0; z < zeilen; ++z) {
        auto* zeile = reinterpret_cast<uint32_t*>(daten + static_cast<std::ptrdiff_t>(z) * schritt);
        const uint8_t* quelle = zellen + static_cast<std::ptrdiff_t>(z) * spalten;
        for (int32_t s = 0; s < spalten; ++s) {
            if (quelle[s] != 0) {
                // cairo keeps an A1 row as 32-bit words, the first pixel in the lowest bit on
                // a little-endian machine and in the highest on a big-endian one.
                const uint32_t bit = std::endian::native == std::endian::little
                                         ? (1U << (s % 32))
                                         : (0x80000000U >> (s % 32));
                zeile[s / 32] |= bit;
            }
        }
    }
    cairo_surface_mark_dirty(bild.get());
    const std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> muster(
        cairo_pattern_create_for_surface(bild.get()), &cairo_pattern_destroy);
    // Each cell a sharp square: no smoothing between neighbours when the image is scaled.
    cairo_pattern_set_filter(muster.get(), CAIRO_FILTER_NEAREST);
    cairo_t* zeichner = zeichner_.get();
    cairo_save(zeichner);
    cairo_translate(zeichner, x, format_.hoehe - y - hoehe);
    cairo_scale(zeichner, breite / spalten, hoehe / zeilen);
    cairo_mask(zeichner, muster.get());
    cairo_restore(zeichner);
    return intakt();
}

bool Dokument::bette(std::u16string name, std::u16string mimetyp, std::u16string beschreibung,
                     const char* daten, std::size_t laenge) {
    return intakt() && anlagen_.fuegehinzu(std::move(name), std::move(mimetyp),
                                           std::move(beschreibung), daten, laenge);
}

bool Dokument::schliessen() {
    if (geschlossen_) {
        return false;
    }
    if (seiteoffen_) {
        seitebeenden();
    }
    geschlossen_ = true;
    zeichner_.reset();
    cairo_surface_finish(flaeche_.get());
    const bool fertig =
        cairo_surface_status(flaeche_.get()) == CAIRO_STATUS_SUCCESS && !puffer_.fehler;
    flaeche_.reset();
    if (!fertig || ausgabedatei_.empty()) {
        // The reason of a failed write into the document's own file; any other failure has none
        // of the system's, and whatever errno held is older.
        errno = puffer_.fehler ? puffer_.grund : 0;
        return false;
    }
    if (!puffer_.datei && anlagen_.leer()) {
        // A small document: the update goes after it in memory, and the whole is written once.
        std::string& pdf = puffer_.speicher;
        const std::size_t endelaenge = std::min<std::size_t>(pdf.size(), kEndelaenge);
        pdf +=
            infonachtrag(std::string_view(pdf).substr(pdf.size() - endelaenge), pdf.size(), info_);
        return tolvek::schreibeersetzend(ausgabedatei_, pdf);
    }
    // The files to embed are read back from the document, so it goes into the file first.
    errno = 0;
    if (!puffer_.indatei()) {
        return false;
    }
    std::FILE* datei = puffer_.datei.get();
    std::string ende;
    std::uint64_t laenge = 0;
    if (!dateiende(datei, ende, laenge)) {
        return false;
    }
    if (!anlagen_.leer()) {
        // The files go into the same update as the Info dictionary. A failed write leaves
        // its reason in errno; a file the update cannot follow has none.
        errno = 0;
        if (!anlagen_.nachtragen(datei, ende, laenge, info_)) {
            return false;
        }
        return schreibeersetzend(datei, ausgabedatei_);
    }
    const std::string nachtrag = infonachtrag(ende, laenge, info_);
    if (std::fseek(datei, 0, SEEK_END) != 0 ||
        std::fwrite(nachtrag.data(), 1, nachtrag.size(), datei) != nachtrag.size()) {
        return false;
    }
    return schreibeersetzend(datei, ausgabedatei_);
}

}  // namespace dynapdf
