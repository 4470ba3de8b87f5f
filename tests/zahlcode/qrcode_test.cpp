// The QR code read back by a scanner (zbar): it must hand over exactly the bytes put in, in
// the size a phone reads from paper.
#include "zahlcode/qrcode.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ordner.h"
#include "tests/support/programmlauf.h"
#include "text/fehler.h"
#include "zahlcode/girocode.h"

namespace tolvek {
namespace {

// The code drawn from its rectangles as a grey map, four pixels a module, quiet zone included:
// what the sheet draws, not the module matrix itself, goes to the scanner.
std::string graubild(const Qrcode& code) {
    const int pixel = 4;
    const int seite = (code.breite + 2 * ruhezone) * pixel;
    std::string bild(static_cast<std::size_t>(seite) * static_cast<std::size_t>(seite), '\xFF');
    for (const Flaeche& f : codeflaechen(code, 0, 0, pixel)) {
        for (int y = static_cast<int>(f.y); y < static_cast<int>(f.y + f.hoehe); ++y) {
            for (int x = static_cast<int>(f.x); x < static_cast<int>(f.x + f.breite); ++x) {
                bild[static_cast<std::size_t>(y * seite + x)] = '\0';
            }
        }
    }
    return "P5\n" + std::to_string(seite) + " " + std::to_string(seite) + "\n255\n" + bild;
}

std::string gelesen(const Qrcode& code) {
    const test::Tempordner ordner;
    const std::string bild = ordner.schreibe("code.pgm", graubild(code));
    const test::Programmlauf lauf =
        test::starte("zbarimg", {"--raw", "-q", "-Sbinary", bild}, ordner.pfad());
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    // In binary mode zbarimg adds nothing to what it read, not even a line break.
    return lauf.aus;
}

TEST(Qrcode, ScannerLiestDieBytesZurueck) {
    Beleg b;
    b.nummer = "R-17";
    b.art = "380";
    b.waehrung = "EUR";
    b.verkaeufer.name = "M\xC3\xBCller & S\xC3\xB6hne \xE2\x80\x93 Gro\xC3\x9Fhandel";
    b.summen.zahlbetrag = Zahl{"17.90", Dezimal::lies("17.90"), "EUR"};
    Zahlungsweg w;
    w.code = "58";
    w.konto = Konto{"DE02120300000000202051", std::nullopt, std::nullopt};
    w.verwendungszweck = std::string(140, 'x');
    b.zahlungswege = {w};
    const std::optional<Girocode> g = girocode(b);
    ASSERT_TRUE(g.has_value());
    for (const std::string& daten : {g->nutzlast, std::string("BCD")}) {
        EXPECT_EQ(gelesen(qrcode(daten)), daten);
    }
}

TEST(Qrcode, FlaechenDeckenGenauDieDunklenModule) {
    const Qrcode code = qrcode("BCD\n002\n1\nSCT\n");
    std::size_t dunkel = 0;
    for (const uint8_t m : code.dunkel) {
        dunkel += m;
    }
    double flaeche = 0;
    for (const Flaeche& f : codeflaechen(code, 10, 20, 0.5)) {
        EXPECT_GE(f.x, 10 + ruhezone * 0.5);
        EXPECT_GE(f.y, 20 + ruhezone * 0.5);
        EXPECT_LE(f.x + f.breite, 10 + (ruhezone + code.breite) * 0.5 + 1e-9);
        EXPECT_DOUBLE_EQ(f.hoehe, 0.5);
        flaeche += f.breite * f.hoehe;
    }
    EXPECT_DOUBLE_EQ(flaeche, static_cast<double>(dunkel) * 0.25);
    // Version 1 at level M: 21 modules a side.
    EXPECT_EQ(code.breite, 21);
}

TEST(Qrcode, ZuVieleBytesSindEinFehler) {
    EXPECT_THROW(qrcode(std::string(5000, 'x')), Exception);
}

}  // namespace
}  // namespace tolvek
