#pragma once
// One PDF document under construction. cairo's PDF surface writes into memory while the
// document is small (an invoice of a few pages is written to its file in one go) and into an
// anonymous temporary file as soon as it grows beyond that, so a finished page of a long
// document leaves memory when it ends and its memory stays near the size of one page plus the
// fonts' glyph lists.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dynapdf/anlagen.h"
#include "platform/dynapdf/dokumentinfo.h"
#include "platform/dynapdf/schriften.h"
#include "platform/dynapdf/zeiger.h"

namespace dynapdf {

struct Seitenformat {
    double breite;
    double hoehe;
};

// The format of a format number; nullptr for an unknown one.
const Seitenformat* seitenformat(int32_t nummer);

class Dokument {
  public:
    // Raises std::runtime_error when the surface cannot be made.
    explicit Dokument(const Dokumentinfo& info);
    ~Dokument();
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    bool neueseite();
    bool seitebeenden();
    bool format(const Seitenformat& format);
    // The font of the following texts; its face is resolved when the first text is written.
    bool schrift(Schriften::Familie* familie, double groesse);
    // x, y: the left end of the baseline, y upward from the bottom edge. False also when the
    // current family offers no face.
    bool schreibe(double x, double y, const std::string& utf8);

    // x, y: the lower-left corner, y upward from the bottom edge; filled in black.
    bool fuelle(double x, double y, double breite, double hoehe);
    // The same corner and size, divided into spalten by zeilen cells given row by row from
    // the top; the cells that are not 0 are filled in black.
    bool maske(double x, double y, double breite, double hoehe, int32_t spalten, int32_t zeilen,
               const uint8_t* zellen);
    // A file to embed in the document; its bytes are copied at once.
    bool bette(std::u16string name, std::u16string mimetyp, std::u16string beschreibung,
               const char* daten, std::size_t laenge);

    void ausgabedatei(std::string name) { ausgabedatei_ = std::move(name); }
    // Goes into the document information written at the end (Dokumentinfo::quelle).
    void quelle(std::string name) { info_.quelle = std::move(name); }

    // Ends an open page, finishes the PDF and writes it to the output file. The document can
    // do nothing more afterwards, whatever the result.
    bool schliessen();

  private:
    static cairo_status_t schreibeaus(void* closure, const unsigned char* daten,
                                      unsigned int laenge);
    bool intakt() const;
    // Makes the chosen family and size cairo's current font, drawing what waits for the one
    // before; false when the family offers no face.
    bool waehleschrift();
    // A short text, y downward from the top, added to those that wait for the current font.
    bool wartet(double x, double y, std::string_view text);
    // Draws the texts that wait for the current font, or fills the rectangles that wait, in one
    // call.
    void zeichnewartende();

    // What cairo has written: in memory, or once that has grown too large (or files are to be
    // embedded) in the temporary file. It comes first so it outlives the surface that writes
    // into it.
    struct Puffer {
        std::string speicher;
        Datei datei;
        bool fehler = false;
        int grund = 0;  // errno of the first failed write

        bool schreibe(const char* daten, std::size_t laenge);
        // Moves what memory holds into the temporary file; false with errno on failure.
        bool indatei();
    } puffer_;
    Flaeche flaeche_;
    Zeichner zeichner_;
    Dokumentinfo info_;
    Anlagen anlagen_;
    Seitenformat format_;
    std::string ausgabedatei_;
    // The texts placed with the current font since it was set, as cairo's glyphs with the
    // text and the clusters that tie both together (so the PDF keeps what each glyph says).
    // cairo's cost per drawing call far exceeds its cost per glyph, and a page of an invoice
    // holds a hundred short texts in two or three fonts: they are drawn together, when the
    // font changes, a rectangle is filled or the page ends.
    struct Wartende {
        std::string utf8;
        std::vector<cairo_glyph_t> glyphen;
        std::vector<cairo_text_cluster_t> cluster;
    } wartende_;
    // Rectangles to fill wait the same way, as one path (a payment code is hundreds of them).
    // Texts or rectangles wait, never both: adding one kind draws the other first.
    bool fuellungwartet_ = false;
    cairo_status_t textfehler_ = CAIRO_STATUS_SUCCESS;
    // The font chosen for the next text (none yet: no text is written) and cairo's current one,
    // which becomes the chosen one when a text is written.
    Schriften::Familie* gewaehlt_ = nullptr;
    double gewaehltgroesse_ = 0;
    cairo_font_face_t* schrift_ = nullptr;
    double groesse_ = 0;
    bool seiteoffen_ = false;
    bool seitebeschrieben_ = false;
    bool geschlossen_ = false;
};

}  // namespace dynapdf
