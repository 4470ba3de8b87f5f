// What the check costs beside the rest of a run, over the public samples: per sample the
// fastest of nine checks of its Beleg against the fastest of nine reads of the Beleg and of nine
// render runs onto a recording (reading, the Beleg with its check and the letter, but no PDF, so
// less than a whole run costs). A many-line invoice shows that the check grows with the lines
// and no faster.
//
//   pruefung_bench [folder...]    (default: the UBL and CII samples of tests/corpus)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "beleg/lesebeleg.h"
#include "cii/ciizuubl.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "pruefung/pruefe.h"

namespace {

namespace fs = std::filesystem;

template <class F>
double schnellste(F&& f) {
    double bestes = 1e9;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        bestes = std::min(bestes, std::chrono::duration<double>(t1 - t0).count());
    }
    return bestes;
}

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A Beleg of n lines at 19 % that adds up.
tolvek::Beleg zeilenbeleg(int n) {
    const auto zahl = [](const std::string& t) {
        return tolvek::Zahl{t, tolvek::Dezimal::lies(t), "EUR"};
    };
    tolvek::Beleg b;
    b.nummer = "B-1";
    b.datum = "2025-01-31";
    b.verkaeufer.name = "Lieferant";
    b.kaeufer.name = "Kunde";
    for (int i = 0; i < n; ++i) {
        tolvek::Position p;
        p.kennung = std::to_string(i + 1);
        p.menge = zahl("2");
        p.preis = zahl("9.95");
        p.betrag = zahl("19.90");
        p.kategorie = "S";
        p.satz = zahl("19");
        b.positionen.push_back(p);
    }
    const tolvek::Dezimal netto = *tolvek::Dezimal::lies("19.90") * tolvek::Dezimal(n);
    tolvek::Steuersumme s;
    s.gruppen.push_back({zahl(netto.text()), zahl((netto * *tolvek::Dezimal::lies("0.19")).text()),
                         "S", zahl("19"), std::nullopt, std::nullopt});
    b.steuersummen.push_back(s);
    b.summen.positionen = zahl(netto.text());
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> ordner;
    for (int i = 1; i < argc; ++i) {
        ordner.emplace_back(argv[i]);
    }
    if (ordner.empty()) {
        ordner = {TOLVEK_UBL_CORPUS, TOLVEK_CII_CORPUS};
    }
    std::vector<fs::path> dateien;
    for (const fs::path& o : ordner) {
        for (const auto& e : fs::directory_iterator(o)) {
            if (e.path().extension() == ".xml") {
                dateien.push_back(e.path());
            }
        }
    }
    std::sort(dateien.begin(), dateien.end());

    double pruefen = 0.0, lesen = 0.0, rendern = 0.0, anteil = 0.0;
    std::size_t befunde = 0;
    for (const fs::path& d : dateien) {
        std::string text = lies(d);
        if (text.find("CrossIndustryInvoice") != std::string::npos) {
            text = tolvek::cii::ciizuubl(text);
        }
        tolvek::Beleg b;
        const double l = schnellste([&] { b = tolvek::lesebeleg(text); });
        const double p = schnellste([&] { befunde += tolvek::pruefe(b).size(); });
        const double r = schnellste([&] {
            tolvek::Aufzeichnung a;
            tolvek::Hauptfelder felder;
            tolvek::rendere(felder, d.string(), false, a);
        });
        pruefen += p;
        lesen += l;
        rendern += r;
        anteil = std::max(anteil, p / r);
    }
    std::printf("%zu samples, %zu findings\n", dateien.size(), befunde / 9);
    std::printf("check  %9.1f us per sample\n",
                pruefen * 1e6 / static_cast<double>(dateien.size()));
    std::printf("read   %9.1f us per sample\n", lesen * 1e6 / static_cast<double>(dateien.size()));
    std::printf("run    %9.1f us per sample (onto a recording)\n",
                rendern * 1e6 / static_cast<double>(dateien.size()));
    std::printf("check / run: %.2f %% over all, %.2f %% at most for one sample\n",
                100.0 * pruefen / rendern, 100.0 * anteil);

    std::printf("%8s %11s %12s\n", "lines", "check", "per line");
    for (const int n : {1000, 10000, 100000}) {
        const tolvek::Beleg b = zeilenbeleg(n);
        std::size_t anzahl = 0;
        const double t = schnellste([&] { anzahl = tolvek::pruefe(b).size(); });
        if (anzahl != 0) {
            std::printf("the generated invoice of %d lines gave %zu findings\n", n, anzahl);
            return 1;
        }
        std::printf("%8d %9.3f ms %9.3f us\n", n, t * 1e3, t * 1e6 / n);
    }
    return 0;
}
