#pragma once
// The PDF sink: every placement goes through TPDF onto the current page of a document held in
// memory; the completion writes it to a file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/ausgabe.h"
#include "output/tpdf.h"
#include "text/text.h"

namespace tolvek {

class PdfAusgabe final : public Ausgabe {
  public:
    // pdf is the caller's field: the first placement creates the TPDF object there (through
    // TPDF::Create(bibliothek)) when it is empty, and later runs reuse it. A creation that
    // fails leaves it empty, so the next placement tries again.
    explicit PdfAusgabe(std::unique_ptr<TPDF>& pdf, std::string bibliothek = "dynapdf.dll");

    // The rectangle mapped as the texts are (3 units per mm across, 2.7 down from 800), so it
    // stands where the placements around it expect it; the first output opens the document.
    void fuelle(double x, double y, double breite, double hoehe) override;
    void rastere(double x, double y, double zellbreite, double zellhoehe, int32_t spalten,
                 const std::vector<uint8_t>& zellen) override;
    // Embeds the file in the document (name and description UTF-8). Raises Exception when the
    // library refuses it: a PDF that silently lacks an attachment the sheet promises would
    // mislead the clerk.
    void haengean(const Dateianhang& anhang) override;
    bool traegtanhaenge() const override { return true; }
    void neueseite() override;
    // Ends the last page and writes the document to pdfpfad (or renames the one written
    // ahead there); returns pdfpfad. Raises
    // Exception("Die PDF-Datei konnte nicht geschrieben werden: " + pdfpfad) when the library
    // reports that the file was not written.
    Text abschliessen(const Text& pdfpfad) override;
    // Ends the last page and writes the document to a new file of a short name of this
    // process's own beside ziel, never over a file that exists; abschliessen renames it.
    // Where the folder takes no new file, abschliessen writes as without it.
    void vorabschreiben(const Text& ziel) override;
    // Keeps the name for the document information of the file abschliessen writes; true.
    bool vermerkeherkunft(const Text& erechnung) override;
    // Drops a document this sink has written into by destroying the TPDF object; the next
    // placement then creates a fresh one.
    void verwerfen() noexcept override;
    // Removes a document written ahead that never got its name.
    ~PdfAusgabe() override;
    PdfAusgabe(const PdfAusgabe&) = delete;
    PdfAusgabe& operator=(const PdfAusgabe&) = delete;

    // The PDF page coordinates of a millimetre position: 3 units per mm across, and
    // 800 - R(2.7 * y) down, halves rounded to the even integer.
    static double pdfx(int32_t x);
    static double pdfy(int32_t y);

  protected:
    void platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                   int32_t schriftgroesse) override;

  private:
    // The library's object with this run's document open on a page.
    TPDF& dokument();
    // Ends the last page and writes the document to pfad: nothing, or the system's reason of
    // the failure (0 when there is none).
    std::optional<int> schreibe(const Text& pfad);
    // Removes the file written ahead, if any.
    void vorabentfernen() noexcept;

    // The document written ahead: its file, or the reason it was not written.
    struct Vorab {
        Text datei;
        std::optional<int> fehler;
    };

    std::unique_ptr<TPDF>& pdf_;
    std::string bibliothek_;
    bool benutzt_ = false;  // this sink has written into the library's document
    Text herkunft_;
    std::optional<Vorab> vorab_;
};

}  // namespace tolvek
