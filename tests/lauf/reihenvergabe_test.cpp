// The PDF paths of runs that go side by side: the same paths as one after another would get.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "lauf/belegvergabe.h"
#include "lauf/reihenvergabe.h"

namespace tolvek::test {
namespace {

// What a run does with its path: writes it, hands it back (the PDF was not written), ends
// after it said which path it wants but before it asks (the items failed to lay out), or ends
// before it said anything (the header failed).
enum class Ausgang { geschrieben, zurueck, vorgemerkt, ohne };

struct Schritt {
    Text pfad;
    Ausgang ausgang;
};

// The path each run ends up with (empty when it has none), one run after another.
std::vector<Text> nacheinander(const std::vector<Schritt>& schritte) {
    Belegvergabe vergabe;
    std::vector<Text> pfade;
    for (const Schritt& s : schritte) {
        if (s.ausgang == Ausgang::ohne || s.ausgang == Ausgang::vorgemerkt) {
            pfade.emplace_back();
            continue;
        }
        const Text p = vergabe.vergib(s.pfad);
        if (s.ausgang == Ausgang::zurueck) {
            vergabe.freigeben(p);
            pfade.emplace_back();
        } else {
            pfade.push_back(p);
        }
    }
    return pfade;
}

// The same with threads taking the runs in order, as tolvek-render -j does.
std::vector<Text> nebeneinander(const std::vector<Schritt>& schritte, unsigned threads) {
    Reihenvergabe reihe(schritte.size());
    std::vector<Text> pfade(schritte.size());
    std::atomic<std::size_t> naechste{0};
    {
        std::vector<std::jthread> arbeiter;
        for (unsigned t = 0; t < threads; ++t) {
            arbeiter.emplace_back([&] {
                for (std::size_t i = naechste++; i < schritte.size(); i = naechste++) {
                    Reihenvergabe::Lauf lauf(reihe, i);
                    const Schritt& s = schritte[i];
                    if (s.ausgang == Ausgang::ohne) {
                        continue;
                    }
                    Belegvergabe& vergabe = lauf;  // as rendere sees it
                    vergabe.vormerken(s.pfad);
                    if (s.ausgang == Ausgang::vorgemerkt) {
                        continue;
                    }
                    const Text p = vergabe.vergib(s.pfad);
                    if (s.ausgang == Ausgang::zurueck) {
                        vergabe.freigeben(p);
                    } else {
                        pfade[i] = p;
                    }
                }
            });
        }
    }
    return pfade;
}

TEST(Reihenvergabe, WieNacheinander) {
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
    };
    const auto g = Ausgang::geschrieben;
    const auto z = Ausgang::zurueck;
    const auto o = Ausgang::ohne;
    const auto v = Ausgang::vorgemerkt;
    const Fall faelle[] = {
        {"three of one number", {{"d/B-1.pdf", g}, {"d/B-1.pdf", g}, {"d/B-1.pdf", g}}},
        {"the first handed back", {{"d/B-1.pdf", z}, {"d/B-1.pdf", g}, {"d/B-1.pdf", g}}},
        {"the first without a path", {{"d/B-1.pdf", o}, {"d/B-1.pdf", g}, {"d/B-2.pdf", g}}},
        {"one path named two ways", {{"d/B-1.pdf", g}, {"d/./B-1.pdf", g}}},
        // The numbered name of one is the plain name of another.
        {"numbered meets plain",
         {{"d/B-1.pdf", g}, {"d/B-1 (2).pdf", z}, {"d/B-1.pdf", g}, {"d/B-1 (2).pdf", g}}},
        {"different numbers", {{"d/A.pdf", g}, {"d/B.pdf", z}, {"d/C.pdf", g}, {"d/A.pdf", g}}},
        {"the first fails after its header",
         {{"d/B-1.pdf", v}, {"d/B-1.pdf", g}, {"d/B-1 (2).pdf", g}, {"d/B-1.pdf", g}}},
        {"copies of copies",
         {{"d/B (2).pdf", g}, {"d/B.pdf", g}, {"d/B.pdf", g}, {"d/B (2) (2).pdf", g}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<Text> erwartet = nacheinander(f.schritte);
        for (unsigned threads : {1U, 2U, 4U}) {
            EXPECT_EQ(nebeneinander(f.schritte, threads), erwartet) << threads << " threads";
        }
    }
}

// Random batches of a few numbers and outcomes, many times over, so that the threads meet in
// every order the scheduler comes up with.
TEST(Reihenvergabe, ZufaelligeStapel) {
    const Text pfade[] = {"d/B-1.pdf", "d/B-1 (2).pdf", "d/B-2.pdf", "d/./B-1.pdf"};
    const Ausgang ausgaenge[] = {Ausgang::geschrieben, Ausgang::geschrieben, Ausgang::zurueck,
                                 Ausgang::vorgemerkt, Ausgang::ohne};
    std::mt19937 zufall(20251);
    for (int runde = 0; runde < 300; ++runde) {
        std::vector<Schritt> schritte(1 + zufall() % 12);
        for (Schritt& s : schritte) {
            s = {pfade[zufall() % 4], ausgaenge[zufall() % 5]};
        }
        const std::vector<Text> erwartet = nacheinander(schritte);
        ASSERT_EQ(nebeneinander(schritte, 1 + zufall() % 4), erwartet) << "round " << runde;
    }
}

// Which paths can meet in numbering: those of one stamm.
TEST(Reihenvergabe, Stamm) {
    struct Fall {
        const char* a;
        const char* b;
        bool gleich;
    };
    const Fall faelle[] = {
        {"d/B-1.pdf", "d/B-1 (2).pdf", true},  {"d/B-1.pdf", "d/B-1 (2) (13).pdf", true},
        {"d/B-1.pdf", "d/./B-1.pdf", true},    {"d/B-1", "d/B-1 (2)", true},
        {"d/B-1.pdf", "d/B-2.pdf", false},     {"d/B-1.pdf", "e/B-1.pdf", false},
        {"d/B-1.pdf", "d/B-1 (x).pdf", false}, {"d/B-1.pdf", "d/B-1().pdf", false},
        {"d/B-1.pdf", "d/B-1(2).pdf", false},  {"d/(2).pdf", "d/.pdf", false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Reihenvergabe::stamm(f.a) == Reihenvergabe::stamm(f.b), f.gleich)
            << f.a << " / " << f.b;
    }
}

// Only a run that others of its call may wait for writes its PDF ahead of its path: a call of
// one file has none.
TEST(Reihenvergabe, MitAnderenNurBeiMehrerenLaeufen) {
    Reihenvergabe allein(1);
    EXPECT_FALSE(Reihenvergabe::Lauf(allein, 0).mitanderen());
    Reihenvergabe zwei(2);
    EXPECT_TRUE(Reihenvergabe::Lauf(zwei, 0).mitanderen());
    EXPECT_TRUE(Reihenvergabe::Lauf(zwei, 1).mitanderen());
}

// Runs of other numbers do not wait for an earlier run that is still laying out, once it has
// said which path it wants.
TEST(Reihenvergabe, AndereNummerWartetNichtAufDasLayout) {
    Reihenvergabe reihe(2);
    Reihenvergabe::Lauf erster(reihe, 0);
    erster.vormerken("d/A.pdf");
    Reihenvergabe::Lauf zweiter(reihe, 1);
    // On this one thread, a wait for the first run would never end.
    EXPECT_EQ(zweiter.vergib("d/B.pdf"), "d/B.pdf");
    EXPECT_EQ(erster.vergib("d/A.pdf"), "d/A.pdf");
}

// A later run of the same number waits while an earlier one still writes, because the earlier
// one may yet hand its path back; then it gets that path, as it would one after another.
TEST(Reihenvergabe, SpaetererWartetAufDenSchreibenden) {
    Reihenvergabe reihe(2);
    std::optional<Reihenvergabe::Lauf> erster(std::in_place, reihe, 0);
    const Text p = erster->vergib("d/B-1.pdf");
    ASSERT_EQ(p, "d/B-1.pdf");
    std::atomic<bool> fertig{false};
    Text zweiter;
    std::jthread t([&] {
        Reihenvergabe::Lauf lauf(reihe, 1);
        zweiter = lauf.vergib("d/B-1.pdf");
        fertig = true;
    });
    // Whatever the scheduler does, the second run cannot have its path before this.
    EXPECT_FALSE(fertig);
    erster->freigeben(p);
    erster.reset();
    t.join();
    EXPECT_EQ(zweiter, "d/B-1.pdf");
}

}  // namespace
}  // namespace tolvek::test
