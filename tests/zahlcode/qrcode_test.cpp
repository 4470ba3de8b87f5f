// The QR code read back by a scanner (zbar): it must hand over exactly the bytes put in, in
// the size a phone reads from paper.
#include "zahlcode/qrcode.h"

#include <gtest/gtest.h>

#include <fstream>

#include "output/aufzeichnung.h"
#include "tests/support/ordner.h"
#include "tests/support/programmlauf.h"
#include "text/fehler.h"
#include "zahlcode/girocode.h"

namespace tolvek {
namespace {

// The code as a sink that knows only rectangles draws it (the printer does), painted as a grey
// map, four pixels a module, quiet zone included: what reaches paper, not the module matrix
// itself, goes to the scanner.
std::string graubild(const Qrcode& code) {
    const int pixel = 4;
    const int seite = (code.breite + 2 * ruhezone) * pixel;
    Aufzeichnung aufzeichnung;
    aufzeichnung.rastere(ruhezone * pixel, ruhezone * pixel, pixel, pixel, code.breite,
                         code.dunkel);
    std::string bild(static_cast<std::size_t>(seite) * static_cast<std::size_t>(seite), '\xFF');
    for (const Fuellung& f : aufzeichnung.fuellungen()) {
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

TEST(Qrcode, VersionEinsHatEinundzwanzigModule) {
    const Qrcode code = qrcode("BCD\n002\n1\nSCT\n");
    // Version 1 at level M: 21 modules a side.
    EXPECT_EQ(code.breite, 21);
    EXPECT_EQ(code.dunkel.size(), 21U * 21U);
}

TEST(Qrcode, ZuVieleBytesSindEinFehler) {
    EXPECT_THROW(qrcode(std::string(5000, 'x')), Exception);
}

}  // namespace
}  // namespace tolvek
