// The supplementary sheet as placed: the letter's pages stay exactly as they were and the
// sheet only adds pages; its placements for a few invoices as golden files; the box kept free
// for the payment code; the findings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beiblatt/beiblatt.h"
#include "beleg/lesebeleg.h"
#include "brief/renderzustand.h"
#include "brief/seite.h"
#include "brief/textbreite.h"
#include "output/aufzeichnung.h"
#include "tests/support/dateien.h"
#include "tests/support/golden.h"
#include "tests/support/ordner.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

struct Beispiel {
    const char* name;
    std::string datei;
};

// A sheet of several pages: sixty items, each with a description, quantity, price and rate.
std::string mehrseitig() {
    Rechnung r = Rechnung::mitposten(60);
    for (Posten& p : r.posten) {
        p.beschreibung = "Lange Beschreibung von " + p.name + " mit allen Angaben zur Leistung";
    }
    return schreibe(scratchordner(), "mehrseitig.xml", r.xml());
}

std::vector<Beispiel> beispiele() {
    return {{"plain invoice", fixture("invoices/voll.xml")},
            {"every group", fixture("beiblatt/alle-gruppen.xml")},
            {"credit note", fixture("beleg/gutschrift.xml")},
            {"sparse invoice", fixture("invoices/karg.xml")},
            {"multi-page sheet", mehrseitig()}};
}

bool gleich(const Platzierung& a, const Platzierung& b) {
    return Aufzeichnung::zeile(a) == Aufzeichnung::zeile(b);
}

// The letter's placements come first, unchanged; every page after them is a sheet page with
// its title, its page number and the letter's footer.
TEST(Beiblatt, BriefBleibtGleichUndDasBlattFolgtAufEigenenSeiten) {
    for (const Beispiel& b : beispiele()) {
        SCOPED_TRACE(b.name);
        const Aufzeichnung ohne = rendereaufzeichnung(b.datei, false, false);
        const Aufzeichnung mit = rendereaufzeichnung(b.datei, false, true);
        ASSERT_GT(mit.seiten(), ohne.seiten());
        ASSERT_GT(mit.platzierungen().size(), ohne.platzierungen().size());
        for (std::size_t i = 0; i < ohne.platzierungen().size(); ++i) {
            ASSERT_TRUE(gleich(ohne.platzierungen()[i], mit.platzierungen()[i]))
                << Aufzeichnung::zeile(mit.platzierungen()[i]);
        }
        EXPECT_EQ(mit.platzierungen()[ohne.platzierungen().size()].seite, ohne.seiten() + 1);
        EXPECT_EQ(mit.abschluesse(), 1);
        for (int32_t seite = ohne.seiten() + 1; seite <= mit.seiten(); ++seite) {
            SCOPED_TRACE(seite);
            bool titel = false, nummer = false, fuss = false;
            for (const Platzierung& p : aufseite(mit, seite)) {
                titel = titel || p.text.rfind("Weitere Angaben zur ", 0) == 0;
                nummer = nummer || p.text == "Seite " + std::to_string(seite);
                fuss = fuss || (p.y == kFusszeile && p.text == trennlinie);
                EXPECT_TRUE(p.y < kUntergrenze + 5 || p.y >= kFusszeile) << p.text;
            }
            EXPECT_TRUE(titel);
            EXPECT_TRUE(nummer);
            EXPECT_TRUE(fuss);
            // A label never runs into the value beside it.
            const std::vector<Platzierung> platziert = aufseite(mit, seite);
            for (const Platzierung& label : platziert) {
                if (label.x != kLinkerRand || label.y >= kFusszeile) {
                    continue;
                }
                for (const Platzierung& wert : platziert) {
                    if (wert.y == label.y && wert.x > label.x) {
                        EXPECT_TRUE(passtin(label.text, label.groesse, wert.x - label.x - 1))
                            << label.text;
                    }
                }
            }
        }
    }
}

// The sheet's pages as golden files, one placement a line.
TEST(Beiblatt, SeitenWieAufgezeichnet) {
    const std::pair<const char*, std::string> faelle[] = {
        {"beiblatt/rechnung.placements", fixture("invoices/voll.xml")},
        {"beiblatt/alle-gruppen.placements", fixture("beiblatt/alle-gruppen.xml")},
        {"beiblatt/gutschrift.placements", fixture("beleg/gutschrift.xml")},
        {"beiblatt/mehrseitig.placements", mehrseitig()},
    };
    for (const auto& [golden, datei] : faelle) {
        SCOPED_TRACE(golden);
        const int32_t brief = rendereaufzeichnung(datei, false, false).seiten();
        const Aufzeichnung mit = rendereaufzeichnung(datei, false, true);
        std::string zeilen;
        for (const Platzierung& p : mit.platzierungen()) {
            if (p.seite > brief) {
                zeilen += Aufzeichnung::zeile(p) + "\n";
            }
        }
        EXPECT_TRUE(stimmtmitgolden(golden, zeilen));
    }
    EXPECT_GE(rendereaufzeichnung(mehrseitig(), false, true).seiten() -
                  rendereaufzeichnung(mehrseitig(), false, false).seiten(),
              3);
}

// A sheet placed on its own after a page, as the run places it after the letter.
struct Blattlauf {
    Hauptfelder felder;
    Aufzeichnung aufzeichnung;
    Renderzustand z{felder, aufzeichnung, false, ""};

    Blattlauf() {
        z.rechnungsnr = "RE-1";
        z.absname = "Lieferant GmbH";
    }
};

// The payment code's box on the sheet's first page: called once at the right margin, beside
// the payment details, and no other text of that page reaches into it; without a payment code
// nothing is kept free.
TEST(Beiblatt, ZahlcodeBekommtSeinenPlatzNebenDerZahlung) {
    Beleg beleg = lesebeleg(lies(fixture("beiblatt/alle-gruppen.xml")));
    // A remittance text long enough to reach past the box's left edge at full width.
    ASSERT_FALSE(beleg.zahlungswege.empty());
    beleg.zahlungswege[0].verwendungszweck =
        "Rechnung RE-2025-0815 vom 10.03.2025, Kundennummer 4711, Auftrag A-88, Lieferung vom "
        "05.03.2025, bitte bei jeder Zahlung angeben";
    Blattlauf lauf;
    int aufrufe = 0;
    int32_t boxx = 0, boxy = 0;
    beiblatt(lauf.z, &beleg, {}, [&](Ausgabe& a, int32_t x, int32_t y) {
        ++aufrufe;
        boxx = x;
        boxy = y;
        a.drucke(x, y, "[Zahlcode]", "Arial", 8);
    });
    ASSERT_EQ(aufrufe, 1);
    EXPECT_EQ(boxx + kZahlcodebreite, kRechterRand);
    const std::vector<Platzierung> seite = aufseite(lauf.aufzeichnung, 2);
    bool zahlung = false, nebendran = false;
    for (const Platzierung& p : seite) {
        if (p.text == "[Zahlcode]") {
            continue;
        }
        zahlung = zahlung || (p.text == "Zahlung" && p.y >= boxy && p.y < boxy + 10);
        if (p.y >= boxy && p.y < boxy + kZahlcodehoehe) {
            nebendran = nebendran || p.x > kLinkerRand;
            EXPECT_TRUE(passtin(p.text, p.groesse, boxx - p.x)) << p.y << " " << p.text;
        }
    }
    EXPECT_TRUE(zahlung);
    EXPECT_TRUE(nebendran);

    // The same sheet without the code: a value beside the box then runs past where it began.
    Blattlauf ohne;
    beiblatt(ohne.z, &beleg, {});
    bool breiter = false;
    for (const Platzierung& p : aufseite(ohne.aufzeichnung, 2)) {
        breiter = breiter || (p.y >= boxy && p.y < boxy + kZahlcodehoehe &&
                              !passtin(p.text, p.groesse, boxx - p.x));
    }
    EXPECT_TRUE(breiter);
}

std::vector<std::string> texte(const Aufzeichnung& a) {
    std::vector<std::string> t;
    for (const Platzierung& p : a.platzierungen()) {
        t.push_back(p.text);
    }
    return t;
}

// An attachment is said to be in the PDF only when it went into the document: not on paper,
// not when it was left out.
TEST(Beiblatt, AnhangNurImDokumentWennErDortIst) {
    const Beleg beleg = lesebeleg(lies(fixture("beiblatt/alle-gruppen.xml")));
    std::vector<Text> namen(beleg.anhaenge.size());
    std::size_t mitdatei = 0;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        if (beleg.anhaenge[i].inhalt) {
            namen[i] = "Anhang-" + std::to_string(++mitdatei);
        }
    }
    ASSERT_GT(mitdatei, 0U);
    auto zaehle = [](const Aufzeichnung& a, const std::string& text) {
        const std::vector<std::string> t = texte(a);
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), text));
    };
    Blattlauf pdf;
    beiblatt(pdf.z, &beleg, {}, {}, namen);
    EXPECT_EQ(zaehle(pdf.aufzeichnung, "in dieser PDF-Datei enthalten"), mitdatei);
    EXPECT_EQ(zaehle(pdf.aufzeichnung, "nur in der E-Rechnung"), 0U);
    Blattlauf papier;
    beiblatt(papier.z, &beleg, {});
    EXPECT_EQ(zaehle(papier.aufzeichnung, "in dieser PDF-Datei enthalten"), 0U);
    EXPECT_EQ(zaehle(papier.aufzeichnung, "nur in der E-Rechnung"), mitdatei);
}

// The findings close the sheet, one a paragraph, or "Keine Hinweise."; a document that could
// not be read as XML still gets its sheet with the finding that says so.
TEST(Beiblatt, HinweiseOderKeine) {
    Blattlauf keine;
    beiblatt(keine.z, nullptr, {});
    const std::vector<std::string> ohne = texte(keine.aufzeichnung);
    EXPECT_NE(std::find(ohne.begin(), ohne.end(), "Keine Hinweise."), ohne.end());
    EXPECT_NE(std::find(ohne.begin(), ohne.end(), "Weitere Angaben zur Rechnung RE-1"), ohne.end());

    Blattlauf zwei;
    beiblatt(zwei.z, nullptr,
             {{"XML", "Die Datei ist kein wohlgeformtes XML."},
              {"BR-CO-10", "Summe \xE2\x82\xAC"},
              {"BR-01", "Widerstand 5 \xCE\xA9"}});
    const std::vector<std::string> mit = texte(zwei.aufzeichnung);
    EXPECT_EQ(std::find(mit.begin(), mit.end(), "Keine Hinweise."), mit.end());
    EXPECT_NE(std::find(mit.begin(), mit.end(), "XML: Die Datei ist kein wohlgeformtes XML."),
              mit.end());
    // The euro sign is a Windows-1252 character: it stays.
    EXPECT_NE(std::find(mit.begin(), mit.end(), "BR-CO-10: Summe \x80"), mit.end());
    // A character Windows-1252 does not have prints as "?".
    EXPECT_NE(std::find(mit.begin(), mit.end(), "BR-01: Widerstand 5 ?"), mit.end());
}

}  // namespace
}  // namespace tolvek::test
