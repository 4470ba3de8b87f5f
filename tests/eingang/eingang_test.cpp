// The one way in: the file is read once, and everything the run makes comes from those bytes.
#include "eingang/eingang.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

// A recording that, at the run's first placement, puts another e-invoice under the name of
// the one being rendered: whatever the run still read from the disk would come from that.
class Tauschende final : public Ausgabe {
  public:
    Tauschende(std::string pfad, std::string anderes)
        : pfad_(std::move(pfad)), anderes_(std::move(anderes)) {}

    void fuelle(double x, double y, double breite, double hoehe) override {
        a_.fuelle(x, y, breite, hoehe);
    }
    void haengean(const Dateianhang& anhang) override { a_.haengean(anhang); }
    void neueseite() override { a_.neueseite(); }
    Text abschliessen(const Text& pdfpfad) override { return a_.abschliessen(pdfpfad); }
    void verwerfen() noexcept override { a_.verwerfen(); }
    const Aufzeichnung& aufzeichnung() const { return a_; }

  protected:
    void platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                   int32_t schriftgroesse) override {
        if (!getauscht_) {
            getauscht_ = true;
            schreibe(pfad_.substr(0, pfad_.rfind('/')), pfad_.substr(pfad_.rfind('/') + 1),
                     anderes_);
        }
        // Placed as it came: it is normalised already.
        a_.drucke(x, y, text, schriftart, schriftgroesse);
    }

  private:
    std::string pfad_;
    std::string anderes_;
    bool getauscht_ = false;
    Aufzeichnung a_;
};

TEST(Eingang, DieDateiWirdEinmalGelesen) {
    Tempordner ordner;
    Rechnung erste = Rechnung::mitposten(3);
    erste.nummer = "ERSTE";
    Rechnung zweite = Rechnung::mitposten(30);
    zweite.nummer = "ZWEITE";
    for (const char* name : {"ubl.xml", "cii.xml"}) {
        SCOPED_TRACE(name);
        const bool cii = std::string(name) == "cii.xml";
        const std::string inhalt = cii ? lies(fixture("cii/gutschrift.xml")) : erste.xml();
        const std::string pfad = ordner.schreibe(name, inhalt);
        const Aufzeichnung erwartet = rendereaufzeichnung(pfad, false, true);

        Tauschende ausgabe(pfad, zweite.xml());
        Hauptfelder felder;
        const Renderergebnis ergebnis = rendere(felder, pfad, false, ausgabe);
        EXPECT_EQ(lies(pfad), zweite.xml());
        EXPECT_EQ(sichtbar(ausgabe.aufzeichnung()), sichtbar(erwartet));
        ASSERT_TRUE(ergebnis.beleg.has_value());
        EXPECT_EQ(ergebnis.beleg->nummer, cii ? "GS-2025-007" : "ERSTE");
    }
}

}  // namespace
}  // namespace tolvek::test
