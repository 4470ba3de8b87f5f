// The cache of fontconfig's matches across processes: used while nothing it depends on has
// changed, ignored as soon as anything has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dynapdf/schriftcache.h"
#include "tests/support/ordner.h"

namespace dynapdf {
namespace {

using tolvek::test::Tempordner;
namespace fs = std::filesystem;

void schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Moves a path's modification time, as installing or replacing a font does.
void beruehre(const std::string& pfad) {
    const timeval zeiten[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes(pfad.c_str(), zeiten), 0) << pfad;
}

// A pattern as fontconfig's match gives one: a file, an index, options cairo reads.
Muster treffer(const std::string& datei, int index = 0) {
    Muster m(FcPatternCreate());
    FcPatternAddString(m.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddString(m.get(), FC_FILE, reinterpret_cast<const FcChar8*>(datei.c_str()));
    FcPatternAddInteger(m.get(), FC_INDEX, index);
    FcPatternAddBool(m.get(), FC_HINTING, FcTrue);
    FcPatternAddInteger(m.get(), FC_HINT_STYLE, FC_HINT_SLIGHT);
    FcPatternAddDouble(m.get(), FC_PIXEL_SIZE, 12.5);
    return m;
}

std::string dateiaus(const Muster& m) {
    FcChar8* s = nullptr;
    return m && FcPatternGetString(m.get(), FC_FILE, 0, &s) == FcResultMatch
               ? reinterpret_cast<const char*>(s)
               : "";
}

// A font file of the system copied to ziel: an entry is trusted only for a file that loads.
void kopiereschrift(const std::string& ziel) {
    Muster m(FcNameParse(reinterpret_cast<const FcChar8*>("sans")));
    FcConfigSubstitute(nullptr, m.get(), FcMatchPattern);
    FcDefaultSubstitute(m.get());
    FcResult ergebnis = FcResultNoMatch;
    const Muster t(FcFontMatch(nullptr, m.get(), &ergebnis));
    ASSERT_FALSE(dateiaus(t).empty());
    fs::copy_file(dateiaus(t), ziel, fs::copy_options::overwrite_existing);
}

TEST(Schriftcache, EinAndererProzessFindetDenTreffer) {
    Tempordner o;
    kopiereschrift(o / "schrift.ttf");
    fs::create_directory(o / "fonts");
    const Muster t = treffer(o / "schrift.ttf");
    Schriftcache(o / "cache/schriften", "A=1;").merke("Arial", t.get(), {o / "fonts"});
    const Muster fett = treffer(o / "schrift.ttf");
    FcPatternAddBool(fett.get(), FC_EMBOLDEN, FcTrue);
    Schriftcache(o / "cache/schriften", "A=1;").merke("Arial Fett", fett.get(), {o / "fonts"});

    Schriftcache spaeter(o / "cache/schriften", "A=1;");
    const Muster m = spaeter.finde("Arial");
    ASSERT_TRUE(m);
    // What opening the face takes, and nothing else of the match.
    Muster erwartet(FcPatternCreate());
    FcPatternAddString(erwartet.get(), FC_FILE,
                       reinterpret_cast<const FcChar8*>((o / "schrift.ttf").c_str()));
    FcPatternAddInteger(erwartet.get(), FC_INDEX, 0);
    EXPECT_TRUE(FcPatternEqual(m.get(), erwartet.get()));
    FcPatternAddBool(erwartet.get(), FC_EMBOLDEN, FcTrue);
    EXPECT_TRUE(FcPatternEqual(spaeter.finde("Arial Fett").get(), erwartet.get()));
    EXPECT_FALSE(spaeter.finde("Courier"));
    EXPECT_EQ(o.namen(), (std::set<std::string>{"cache", "fonts", "schrift.ttf"}));
}

TEST(Schriftcache, VeraltetSobaldSichEtwasAendert) {
    struct Fall {
        const char* name;
        std::function<void(const Tempordner&)> aendere;
        std::string umgebung = "A=1;";
    };
    const Fall faelle[] = {
        {"nothing changed", [](const Tempordner&) {}},
        {"font folder changed", [](const Tempordner& o) { beruehre(o / "fonts"); }},
        {"font file replaced", [](const Tempordner& o) { beruehre(o / "schrift.ttf"); }},
        {"font file removed", [](const Tempordner& o) { fs::remove(o / "schrift.ttf"); }},
        {"missing configuration created",
         [](const Tempordner& o) { schreibe(o / "fonts.conf", "<fontconfig/>"); }},
        {"other environment", [](const Tempordner&) {}, "A=2;"},
        {"cache cut short",
         [](const Tempordner& o) {
             fs::resize_file(o / "schriften", fs::file_size(o / "schriften") / 2);
         }},
        {"cache of another kind", [](const Tempordner& o) { schreibe(o / "schriften", "x\n"); }},
        {"cache is a FIFO",
         [](const Tempordner& o) {
             fs::remove(o / "schriften");
             ASSERT_EQ(mkfifo((o / "schriften").c_str(), 0600), 0);
         }},
        {"cache far too large",
         [](const Tempordner& o) { fs::resize_file(o / "schriften", 64 << 20); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tempordner o;
        kopiereschrift(o / "schrift.ttf");
        fs::create_directory(o / "fonts");
        const Muster t = treffer(o / "schrift.ttf");
        Schriftcache(o / "schriften", "A=1;")
            .merke("Arial", t.get(), {o / "fonts", o / "fonts.conf"});
        f.aendere(o);
        const bool gilt = std::string(f.name) == "nothing changed";
        Schriftcache spaeter(o / "schriften", f.umgebung);
        EXPECT_EQ(dateiaus(spaeter.finde("Arial")), gilt ? o / "schrift.ttf" : "");
    }
}

// A stale cache is replaced by the next match, and holds again from then on.
TEST(Schriftcache, NeuerTrefferErsetztDenVeraltetenCache) {
    Tempordner o;
    kopiereschrift(o / "alt.ttf");
    kopiereschrift(o / "neu.ttf");
    fs::create_directory(o / "fonts");
    Schriftcache(o / "schriften", "").merke("Arial", treffer(o / "alt.ttf").get(), {o / "fonts"});
    Schriftcache(o / "schriften", "")
        .merke("Helvetica", treffer(o / "alt.ttf").get(), {o / "fonts"});
    beruehre(o / "fonts");

    Schriftcache danach(o / "schriften", "");
    EXPECT_FALSE(danach.finde("Arial"));
    danach.merke("Arial", treffer(o / "neu.ttf").get(), {o / "fonts"});
    Schriftcache wieder(o / "schriften", "");
    EXPECT_EQ(dateiaus(wieder.finde("Arial")), o / "neu.ttf");
    // The entry of the stale cache was not carried over.
    EXPECT_FALSE(wieder.finde("Helvetica"));
}

// Without a place for the file, or for names it cannot hold, nothing is kept and nothing fails.
TEST(Schriftcache, NichtsZuBehalten) {
    Tempordner o;
    kopiereschrift(o / "schrift.ttf");
    const Muster t = treffer(o / "schrift.ttf");
    Schriftcache ohne("", "");
    ohne.merke("Arial", t.get(), {});
    EXPECT_FALSE(ohne.finde("Arial"));

    schreibe(o / "datei", "");  // a file where the cache's folder would be
    Schriftcache versperrt(o / "datei/schriften", "");
    versperrt.merke("Arial", t.get(), {});
    EXPECT_FALSE(Schriftcache(o / "datei/schriften", "").finde("Arial"));

    Schriftcache zeilen(o / "schriften", "");
    zeilen.merke("Ari\nal", t.get(), {});
    zeilen.merke("Arial", t.get(), {o / "mit\ttab"});
    EXPECT_FALSE(fs::exists(o / "schriften"));
}

// Entries the cache must not trust however fresh their times are: a file that is no font that
// loads, or a cache file that someone else wrote or could have written. Each sends the match
// back to fontconfig (finde gives nothing) and none hangs.
TEST(Schriftcache, NurEintraegeDieLadenUndEinEigenerCache) {
    struct Fall {
        const char* name;
        // Makes the font entry's file in the folder and returns its pattern.
        std::function<Muster(const Tempordner&)> schrift;
        // Changes the cache file once written; nullptr leaves it.
        std::function<bool(const std::string&)> cache;
        bool gilt;
    };
    const std::vector<Fall> faelle = {
        {"a font that loads",
         [](const Tempordner& o) {
             kopiereschrift(o / "echt.ttf");
             return treffer(o / "echt.ttf");
         },
         nullptr, true},
        {"a FIFO",
         [](const Tempordner& o) {
             EXPECT_EQ(::mkfifo((o / "fifo.ttf").c_str(), 0600), 0);
             return treffer(o / "fifo.ttf");
         },
         nullptr, false},
        {"a folder",
         [](const Tempordner& o) {
             fs::create_directory(o / "ordner.ttf");
             return treffer(o / "ordner.ttf");
         },
         nullptr, false},
        {"a file that is no font",
         [](const Tempordner& o) {
             schreibe(o / "text.ttf", "font");
             return treffer(o / "text.ttf");
         },
         nullptr, false},
        {"a face index the file does not have",
         [](const Tempordner& o) {
             kopiereschrift(o / "echt.ttf");
             return treffer(o / "echt.ttf", 7);
         },
         nullptr, false},
        {"a cache file anyone may write",
         [](const Tempordner& o) {
             kopiereschrift(o / "echt.ttf");
             return treffer(o / "echt.ttf");
         },
         [](const std::string& cache) { return ::chmod(cache.c_str(), 0666) == 0; }, false},
        {"a cache file the group may write",
         [](const Tempordner& o) {
             kopiereschrift(o / "echt.ttf");
             return treffer(o / "echt.ttf");
         },
         [](const std::string& cache) { return ::chmod(cache.c_str(), 0620) == 0; }, false},
        {"a cache file of another user",
         [](const Tempordner& o) {
             kopiereschrift(o / "echt.ttf");
             return treffer(o / "echt.ttf");
         },
         // Only root can give a file away; elsewhere the case is left out.
         [](const std::string& cache) { return ::chown(cache.c_str(), 4711, 4711) == 0; }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tempordner o;
        fs::create_directory(o / "fonts");
        const Muster t = f.schrift(o);
        const std::string cache = o / "cache/schriften";
        Schriftcache(cache, "").merke("Arial", t.get(), {o / "fonts"});
        ASSERT_TRUE(fs::is_regular_file(cache));
        if (f.cache && !f.cache(cache)) {
            continue;
        }
        EXPECT_EQ(dateiaus(Schriftcache(cache, "").finde("Arial")), f.gilt ? dateiaus(t) : "");
    }
}

}  // namespace
}  // namespace dynapdf
