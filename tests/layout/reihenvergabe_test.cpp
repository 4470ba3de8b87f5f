// The PDF paths of runs that go side by side: the same paths as one after another would get.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "layout/belegvergabe.h"
#include "layout/reihenvergabe.h"

namespace tolvek::test {
namespace {

// What a run does with its path: writes it, hands it back (the PDF was not written), or ends
// before it asks for one (the e-invoice failed to lay out).
enum class Ausgang { geschrieben, zurueck, ohne };

struct Schritt {
    Text pfad;
    Ausgang ausgang;
};

// The path each run ends up with (empty when it has none), one run after another.
std::vector<Text> nacheinander(const std::vector<Schritt>& schritte) {
    Belegvergabe vergabe;
    std::vector<Text> pfade;
    for (const Schritt& s : schritte) {
        if (s.ausgang == Ausgang::ohne) {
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
    const Fall faelle[] = {
        {"three of one number", {{"d/B-1.pdf", g}, {"d/B-1.pdf", g}, {"d/B-1.pdf", g}}},
        {"the first handed back", {{"d/B-1.pdf", z}, {"d/B-1.pdf", g}, {"d/B-1.pdf", g}}},
        {"the first without a path", {{"d/B-1.pdf", o}, {"d/B-1.pdf", g}, {"d/B-2.pdf", g}}},
        {"one path named two ways", {{"d/B-1.pdf", g}, {"d/./B-1.pdf", g}}},
        // The numbered name of one is the plain name of another.
        {"numbered meets plain",
         {{"d/B-1.pdf", g}, {"d/B-1 (2).pdf", z}, {"d/B-1.pdf", g}, {"d/B-1 (2).pdf", g}}},
        {"different numbers", {{"d/A.pdf", g}, {"d/B.pdf", z}, {"d/C.pdf", g}, {"d/A.pdf", g}}},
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
                                 Ausgang::ohne};
    std::mt19937 zufall(20251);
    for (int runde = 0; runde < 300; ++runde) {
        std::vector<Schritt> schritte(1 + zufall() % 12);
        for (Schritt& s : schritte) {
            s = {pfade[zufall() % 4], ausgaenge[zufall() % 4]};
        }
        const std::vector<Text> erwartet = nacheinander(schritte);
        ASSERT_EQ(nebeneinander(schritte, 1 + zufall() % 4), erwartet) << "round " << runde;
    }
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
