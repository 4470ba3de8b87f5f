// The payment note placed whole: wrapped into the text column, its own line breaks kept, and a
// page switch before a row that would run into the footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brief/textbreite.h"
#include "brief/umbruch.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

// A word of n letters "x", each half the font size wide: 96 of them fill the 170 mm column at
// 10 points (48000 of the 48188 thousandths it holds), 97 do not.
std::string x(std::size_t n) {
    return std::string(n, 'x');
}

// Words of 20 "x" with one blank between: four take 40834 thousandths, five would take 51112.
std::string woerter(int n) {
    std::string t;
    for (int i = 0; i < n; ++i) {
        t += (i > 0 ? " " : "") + x(20);
    }
    return t;
}

TEST(Zahlungshinweis, Textbreite) {
    EXPECT_EQ(textbreite("Zahlbar"), 611 + 556 + 556 + 222 + 556 + 556 + 333);
    EXPECT_EQ(textbreite("\xFC\x80 "), 556 + 556 + 278);  // ü, € and a blank
    EXPECT_EQ(hoechstbreite(10, 170), 48188);
    EXPECT_TRUE(passtin(x(96), 10, 170));
    EXPECT_FALSE(passtin(x(97), 10, 170));
    EXPECT_TRUE(passtin(x(97), 8, 170));
}

TEST(Zahlungshinweis, Umbruch) {
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> zeilen;
    };
    const std::vector<Fall> faelle = {
        {"fits: as written, blanks and all", "  Zahlbar sofort  ", {"  Zahlbar sofort  "}},
        {"exactly the column", x(96), {x(96)}},
        {"three rows at blanks, the blanks of the breaks dropped",
         woerter(10),
         {woerter(4), woerter(4), woerter(2)}},
        {"several blanks inside a row stay, at a break they go",
         x(20) + "   " + x(20) + "   " + x(60),
         {x(20) + "   " + x(20), x(60)}},
        {"a word too long alone is cut where it fills the row",
         "Konto " + x(200) + " Ende",
         {"Konto", x(96), x(96), x(8) + " Ende"}},
        {"blanks in front of a long word count in its first row",
         "  " + x(100),
         {"  " + x(95), x(5)}},
        {"a line of blanks wider than the column is an empty row",
         "eins\n" + std::string(200, ' ') + "\nzwei",
         {"eins", "", "zwei"}},
        {"line breaks of every kind start a row",
         "eins\nzwei\r\ndrei\rvier&#10;f\xC3\xBCnf&#13;&#10;sechs&#xA;sieben",
         {"eins", "zwei", "drei", "vier", "f\xC3\xBCnf", "sechs", "sieben"}},
        {"a blank line inside stays, those around go",
         "\n  \nerste\n\nzweite\n    ",
         {"erste", "", "zweite"}},
        {"a line too long wraps, the next line starts afresh",
         woerter(5) + "\nkurz",
         {woerter(4), x(20), "kurz"}},
        // A reference or a UTF-8 sequence is one character: "&amp;" is as wide as "&", and
        // neither is split by a cut.
        {"references measured as printed", x(95) + "&amp;", {x(95) + "&amp;"}},
        {"a cut never splits a reference", x(96) + "&amp;x", {x(96), "&amp;x"}},
        {"a cut never splits a UTF-8 sequence", x(96) + "\xC3\xBC", {x(96), "\xC3\xBC"}},
        {"empty", "", {""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(umbrechen(f.text, 10, 170), f.zeilen);
    }
}

struct Zeile {
    int seite;
    int y;
    std::string text;
    bool operator==(const Zeile&) const = default;
};

void PrintTo(const Zeile& z, std::ostream* os) {
    *os << z.seite << " " << z.y << " " << z.text;
}

// The note's rows as placed: every placement at the left margin in size 10 but the letterhead's.
std::vector<Zeile> hinweiszeilen(const Aufzeichnung& a) {
    std::vector<Zeile> zeilen;
    for (const Platzierung& p : a.platzierungen()) {
        if (p.x == 20 && p.groesse == 10 && (p.seite > 1 || p.y > 50)) {
            zeilen.push_back({p.seite, p.y, p.text});
        }
    }
    return zeilen;
}

// With one item the totals begin at 124 and the note's first row comes at 174, two rows below
// the last short rule; with nine items they begin at 204 and the note at 254, so its third row
// would pass 260 and opens page 2.
TEST(Zahlungshinweis, Platzierung) {
    const std::string ordner = scratchordner();
    struct Fall {
        const char* name;
        int posten;
        std::string hinweis;  // as the XML writes it
        std::vector<Zeile> zeilen;
        int seiten;
    };
    const std::vector<Fall> faelle = {
        {"one row, as before",
         1,
         "Zahlbar sofort &amp; ohne Abzug.",
         {{1, 174, "Zahlbar sofort & ohne Abzug."}},
         1},
        {"three rows",
         1,
         woerter(10),
         {{1, 174, woerter(4)}, {1, 179, woerter(4)}, {1, 184, woerter(2)}},
         1},
        {"line breaks, written and as references",
         1,
         "#SKONTO#TAGE=7#PROZENT=2.00#\n#SKONTO#TAGE=14#PROZENT=1.00#&#13;&#10;Danke.\n",
         {{1, 174, "#SKONTO#TAGE=7#PROZENT=2.00#"},
          {1, 179, "#SKONTO#TAGE=14#PROZENT=1.00#"},
          {1, 184, "Danke."}},
         1},
        {"a long word", 1, x(100), {{1, 174, x(96)}, {1, 179, x(4)}}, 1},
        {"rows across the page switch",
         9,
         "eins\nzwei\ndrei\nvier",
         {{1, 254, "eins"}, {1, 259, "zwei"}, {2, 15, "drei"}, {2, 20, "vier"}},
         2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung r = Rechnung::mitposten(f.posten);
        r.zahlungshinweis = f.hinweis;
        const Aufzeichnung a = rendereaufzeichnung(schreibe(ordner, "r.xml", r.xml()));
        EXPECT_EQ(hinweiszeilen(a), f.zeilen);
        EXPECT_EQ(a.seiten(), f.seiten);
        // Every page has its footer, and no row of the note reaches it.
        for (int seite = 1; seite <= a.seiten(); ++seite) {
            int fuss = 0;
            for (const Platzierung& p : aufseite(a, seite)) {
                fuss += p.text == "Lieferant GmbH" && p.y == 275 ? 1 : 0;
            }
            EXPECT_EQ(fuss, 1) << "page " << seite;
        }
        for (const Zeile& z : hinweiszeilen(a)) {
            EXPECT_LE(z.y, 260);
        }
    }
}

}  // namespace
}  // namespace tolvek::test
