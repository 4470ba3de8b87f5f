#pragma once
// A sink that keeps every placement instead of drawing it: the tests read a render run's
// placements back, page by page, and compare them with the expected positions; filled
// rectangles and attached files are kept beside them.

#include <cstdint>
#include <string>
#include <vector>

#include "output/ausgabe.h"
#include "output/dateianhang.h"
#include "output/fuellung.h"
#include "output/platzierung.h"
#include "text/text.h"

namespace tolvek {

class Aufzeichnung final : public Ausgabe {
  public:
    void fuelle(double x, double y, double breite, double hoehe) override;
    void haengean(const Dateianhang& anhang) override;
    bool traegtanhaenge() const override { return true; }  // it keeps them, as the PDF does
    void neueseite() override;
    // Keeps the path and reports it as written (a recording writes no file).
    Text abschliessen(const Text& pdfpfad) override;
    void verwerfen() noexcept override;

    const std::vector<Platzierung>& platzierungen() const { return platzierungen_; }
    const std::vector<Fuellung>& fuellungen() const { return fuellungen_; }
    const std::vector<Dateianhang>& anhaenge() const { return anhaenge_; }
    int32_t seiten() const { return seite_; }
    int32_t abschluesse() const { return abschluesse_; }
    int32_t verwerfungen() const { return verwerfungen_; }
    const Text& pdfpfad() const { return pdfpfad_; }

    // One line per placement, "seite x y groesse text", the text as its bytes.
    static Text zeile(const Platzierung& p);
    Text protokoll() const;

  protected:
    void platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                   int32_t schriftgroesse) override;

  private:
    std::vector<Platzierung> platzierungen_;
    std::vector<Fuellung> fuellungen_;
    std::vector<Dateianhang> anhaenge_;
    int32_t seite_ = 1;
    int32_t abschluesse_ = 0;
    int32_t verwerfungen_ = 0;
    Text pdfpfad_;
};

}  // namespace tolvek
