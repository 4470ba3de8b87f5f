// The golden-file comparison itself: a comparison that let a difference through would let every
// golden test pass.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/dateien.h"
#include "tests/support/golden.h"
#include "tests/support/ordner.h"

namespace tolvek::test {
namespace {

TEST(Zeilendifferenz, ZeigtDieErsteAbweichendeZeile) {
    struct Fall {
        const char* name;
        std::string erwartet;
        std::string ist;
        // Each part must occur somewhere in the report as a substring, in any order.
        std::vector<std::string> im_bericht;  // empty: the texts are equal
    };
    const std::vector<Fall> faelle = {
        {"equal", "1 20 5 14 A\n1 20 15 10 B\n", "1 20 5 14 A\n1 20 15 10 B\n", {}},
        {"one line moved",
         "a\nb\nc\nd\ne\nf\ng\n",
         "a\nb\nc\nd\nX\nf\ng\n",
         {"first difference in line 5 (expected 7 lines, actual 7)", "  2   b\n", "  4   d\n",
          "  5 - e\n", "  5 + X\n", "  6 - f\n", "  6 + f\n"}},
        {"a line more", "a\n", "a\nb\n", {"line 2", "(expected ends here)", "  2 + b\n"}},
        {"a line less", "a\nb\n", "a\n", {"line 2", "  2 - b\n", "(actual ends here)"}},
        {"final LF missing", "a\n", "a", {"line 1", "  1 + a(kein Zeilenende)\n"}},
        {"Windows-1252 and a trailing blank",
         "1 115 40 8 F\xE4lligkeit:\n",
         "1 145 109 8 \n",
         {"  1 - 1 115 40 8 F\\xE4lligkeit:\n", "  1 + 1 145 109 8 <\n"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string bericht = zeilendifferenz(f.erwartet, f.ist);
        if (f.im_bericht.empty()) {
            EXPECT_EQ(bericht, "");
        }
        // A substring search, so the parts need not stand in the report in this order.
        for (const std::string& teil : f.im_bericht) {
            EXPECT_NE(bericht.find(teil), std::string::npos) << "'" << teil << "' in\n" << bericht;
        }
    }
    // Only a few lines of context, however long the texts.
    std::string lang;
    for (int i = 0; i < 200; ++i) {
        lang += "zeile " + std::to_string(i) + "\n";
    }
    std::string verschoben = lang;
    verschoben.replace(verschoben.find("zeile 100\n"), 10, "zeile hundert\n");
    const std::string bericht = zeilendifferenz(lang, verschoben);
    EXPECT_NE(bericht.find("first difference in line 101"), std::string::npos) << bericht;
    EXPECT_EQ(bericht.find("zeile 90\n"), std::string::npos) << bericht;
    EXPECT_EQ(bericht.find("zeile 110\n"), std::string::npos) << bericht;
}

// TOLVEK_GOLDEN_NEU set for one scope.
class Neuschreiben {
  public:
    // The destructor unsets the variable rather than restoring a previous value.
    Neuschreiben() { ::setenv("TOLVEK_GOLDEN_NEU", "1", 1); }
    ~Neuschreiben() { ::unsetenv("TOLVEK_GOLDEN_NEU"); }
    Neuschreiben(const Neuschreiben&) = delete;
    Neuschreiben& operator=(const Neuschreiben&) = delete;
};

TEST(Golden, FehlendeDateiGeaenderteDateiUndNeuschreiben) {
    // A set variable would make the first check rewrite instead of report the missing file, and
    // Neuschreiben would unset it afterwards.
    ASSERT_EQ(std::getenv("TOLVEK_GOLDEN_NEU"), nullptr) << "run the tests without it";
    const Tempordner ordner;
    const std::string datei = ordner / "seite.placements";

    const ::testing::AssertionResult fehlt = stimmtmitdatei(datei, "1 20 5 14 A\n");
    EXPECT_FALSE(fehlt);
    EXPECT_NE(std::string(fehlt.message()).find("is missing"), std::string::npos);
    // The folder stays empty, so the missing-file path created nothing.
    EXPECT_EQ(ordner.namen(), std::set<std::string>{}) << "a missing file is not written";

    ordner.schreibe("seite.placements", "1 20 5 14 A\n");
    EXPECT_TRUE(stimmtmitdatei(datei, "1 20 5 14 A\n"));
    // CR LF against LF fails: the comparison is by bytes.
    EXPECT_FALSE(stimmtmitdatei(datei, "1 20 5 14 A\r\n"));
    EXPECT_FALSE(stimmtmitdatei(datei, "1 20 6 14 A\n"));

    {
        const Neuschreiben neu;
        // A non-ASCII byte is written in binary and must come back unchanged through lies.
        const ::testing::AssertionResult umgeschrieben = stimmtmitdatei(datei, "1 20 6 14 \xC4\n");
        EXPECT_FALSE(umgeschrieben) << "a rewriting run never counts as a pass";
        EXPECT_NE(std::string(umgeschrieben.message()).find("rewrote"), std::string::npos);
    }
    EXPECT_EQ(lies(datei), "1 20 6 14 \xC4\n");
    // Outside the scope the variable is unset again, so this call compares.
    EXPECT_TRUE(stimmtmitdatei(datei, "1 20 6 14 \xC4\n"));
}

}  // namespace
}  // namespace tolvek::test
