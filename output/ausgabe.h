#pragma once
// One output sink of a render run: the PDF document, the printer, or (in tests) a recording.
// The layout talks only to this interface; each sink keeps its own job or document state.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/dateianhang.h"
#include "text/clear.h"
#include "text/text.h"

namespace tolvek {

class Ausgabe {
  public:
    virtual ~Ausgabe() = default;

    // The placement primitive: one text at (x, y), whole millimetres from the page's top-left
    // corner, in the given font and size (points). The text is normalised before it is placed;
    // the first placement of a run opens the sink's job or document.
    void drucke(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                int32_t schriftgroesse) {
        platziere(x, y, clear(text), schriftart, schriftgroesse);
    }

    // A filled black rectangle on the current page: its top-left corner (x, y) and its size in
    // millimetres from the page's top-left corner, as the texts are placed (the PDF maps both
    // the same way, so a rectangle lines up with the texts around it). Like a placement, the
    // first output of a run opens the sink's job or document.
    virtual void fuelle(double x, double y, double breite, double hoehe) = 0;

    // A grid of cells, some of them black (a code to scan): the top-left corner (x, y) and each
    // cell's size in millimetres, spalten cells a row, the cells row by row from the top (not
    // 0: black); cells that do not make whole rows draw nothing. Here each run of black cells
    // in a row becomes one filled rectangle; the PDF draws the whole grid as one image
    // instead, which costs a fraction of that.
    virtual void rastere(double x, double y, double zellbreite, double zellhoehe, int32_t spalten,
                         const std::vector<uint8_t>& zellen) {
        if (spalten < 1 || zellen.size() % static_cast<std::size_t>(spalten) != 0) {
            return;
        }
        const auto breite = static_cast<std::size_t>(spalten);
        for (std::size_t zeile = 0; zeile * breite < zellen.size(); ++zeile) {
            const uint8_t* z = zellen.data() + zeile * breite;
            for (std::size_t s = 0; s < breite;) {
                if (z[s] == 0) {
                    ++s;
                    continue;
                }
                const std::size_t beginn = s;
                while (s < breite && z[s] != 0) {
                    ++s;
                }
                fuelle(x + static_cast<double>(beginn) * zellbreite,
                       y + static_cast<double>(zeile) * zellhoehe,
                       static_cast<double>(s - beginn) * zellbreite, zellhoehe);
            }
        }
    }

    // A file to carry along with the document. The name comes already made safe. Sinks that
    // cannot carry files leave it out.
    virtual void haengean(const Dateianhang& anhang) = 0;
    // Whether the files handed over end up in the output, so the document may say so.
    virtual bool traegtanhaenge() const { return false; }

    // Ends the current page and opens the next one (a page switch of the layout).
    virtual void neueseite() = 0;

    // Completion of a successful run: ends the print job, or ends the last page and writes the
    // document to pdfpfad. Returns the path of the written file, or the empty text when the
    // sink writes no file. Raises an error when the file could not be written.
    virtual Text abschliessen(const Text& pdfpfad) = 0;

    // In a batch a run gets its path only when the earlier runs of the same invoice number
    // have written theirs. A sink that writes a file writes the document ahead, under a name
    // of its own beside ziel, so that the run holds no place in that order while the disk
    // takes the file; abschliessen then only gives it its name, and raises whatever went wrong
    // as if it had written there. Other sinks do nothing here.
    virtual void vorabschreiben(const Text& ziel) { static_cast<void>(ziel); }

    // The file name of the e-invoice the run renders. A sink that writes a file records it
    // there, so that a later run can tell a PDF of its own e-invoice from another's at the same
    // path, and returns true: whatever already lies at the completion's path then matters. A
    // sink that writes no file ignores the name and returns false.
    virtual bool vermerkeherkunft(const Text& erechnung) {
        static_cast<void>(erechnung);
        return false;
    }

    // Discards whatever a failed run opened (aborts the print job, drops the document), so the
    // next run starts afresh. Never throws.
    virtual void verwerfen() noexcept = 0;

  protected:
    // Places an already normalised Windows-1252 text.
    virtual void platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                           int32_t schriftgroesse) = 0;
};

}  // namespace tolvek
