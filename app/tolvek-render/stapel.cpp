#include "stapel.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "lauf/anhangablage.h"
#include "lauf/belegname.h"
#include "lauf/eingabemenge.h"
#include "lauf/nebenher.h"
#include "lauf/reihenvergabe.h"
#include "lauf/renderlauf.h"
#include "lauf/umwandlung.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

// A one-line progress display on standard error, drawn only when that is a terminal and
// there is more than one file; every other output line first clears it.
class Fortschritt {
  public:
    explicit Fortschritt(std::size_t gesamt)
        : gesamt_(gesamt), an_(gesamt > 1 && isatty(STDERR_FILENO) == 1) {}

    void zeige(std::size_t nr, const std::string& datei) {
        if (an_) {
            gibaus(stderr, "\r\x1b[K[" + std::to_string(nr) + "/" + std::to_string(gesamt_) + "] " +
                               anzeigbar(datei));
        }
    }
    void loesche() {
        if (an_) {
            gibaus(stderr, "\r\x1b[K");
        }
    }

  private:
    std::size_t gesamt_;
    bool an_;
};

// What one file's run came to: the PDF path (empty for the printer), the converted UBL's path
// (for a CII file under --ubl), the findings and the error, if any; a UBL that could not be
// written follows a PDF that was.
struct Ergebnis {
    Text pfad;
    Text ublpfad;
    Text xmlpfad;
    std::vector<Text> anhangpfade;  // under --anhaenge, in the e-invoice's order
    Befunde befunde;
    std::optional<std::string> fehler;
};

Ergebnis rendereeine(const Aufruf& aufruf, std::size_t i, const Ausgabemacher& neueausgabe,
                     Reihenvergabe& reihe, const Eingabemenge& eingaben) {
    // One call never replaces a PDF it wrote itself; one left by an earlier call is updated
    // when it was made from an e-invoice of the same file name.
    Reihenvergabe::Lauf vergabe(reihe, i);
    Hauptfelder felder;
    felder.beiblatt = aufruf.beiblatt;
    Ergebnis ergebnis;
    try {
        auto ausgabe = neueausgabe();
        Umwandlung umwandlung;
        Renderergebnis lauf = rendere(felder, aufruf.dateien[i], aufruf.langtext, *ausgabe,
                                      &vergabe, aufruf.ubl || aufruf.xml ? &umwandlung : nullptr);
        ergebnis.pfad = std::move(lauf.pdf);
        ergebnis.befunde = std::move(lauf.befunde);
        if (aufruf.ubl && !umwandlung.ubl.empty()) {
            schreibeubl(umwandlung, eingaben);
            ergebnis.ublpfad = umwandlung.pfad;
        }
        if (aufruf.xml && !umwandlung.xml.empty()) {
            ergebnis.xmlpfad = schreibexml(umwandlung);
        }
        if (aufruf.anhaenge && lauf.beleg && hatpdfendung(ergebnis.pfad)) {
            const Text stamm = ergebnis.pfad.substr(0, ergebnis.pfad.size() - kPdfendung.size());
            for (std::size_t a = 0; a < lauf.anhangnamen.size(); ++a) {
                if (!lauf.anhangnamen[a].empty()) {
                    ergebnis.anhangpfade.push_back(schreibeanhang(stamm, lauf.anhangnamen[a],
                                                                  *lauf.beleg->anhaenge[a].inhalt));
                }
            }
        }
    } catch (const std::exception& e) {
        ergebnis.fehler = fehlermeldung(e);
    }
    return ergebnis;
}

// What the results so far make the exit status: a failed file (1) outweighs findings (3,
// under --streng only).
void werte(int& status, bool gescheitert, const Ergebnis& ergebnis, const Aufruf& aufruf) {
    if (gescheitert) {
        status = 1;
    } else if (aufruf.streng && status == 0 && !ergebnis.befunde.empty()) {
        status = 3;
    }
}

// Reports one result: the paths on standard output, then the findings and the error on
// standard error, each line whole; returns whether the file failed. Control characters in a
// name show as '?': a name is the sender's text and must neither steer the terminal nor
// split a line in two.
bool melde(const Aufruf& aufruf, std::size_t i, const Ergebnis& ergebnis) {
    for (const Text& pfad : {ergebnis.pfad, ergebnis.ublpfad, ergebnis.xmlpfad}) {
        if (!pfad.empty()) {
            gibaus(stdout, anzeigbar(pfad) + '\n');
        }
    }
    for (const Text& pfad : ergebnis.anhangpfade) {
        gibaus(stdout, anzeigbar(pfad) + '\n');
    }
    for (const Befund& b : ergebnis.befunde) {
        gibaus(stderr, anzeigbar(aufruf.dateien[i]) + ": Hinweis " + anzeigbar(b.regel) + ": " +
                           anzeigbar(b.text) + '\n');
    }
    if (ergebnis.fehler) {
        gibaus(stderr, anzeigbar(aufruf.dateien[i]) + ": " + anzeigbar(*ergebnis.fehler) + '\n');
        return true;
    }
    return false;
}

}  // namespace

void gibaus(std::FILE* ziel, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), ziel);
    std::fflush(ziel);
}

unsigned prozessoren() {
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (sched_getaffinity(0, sizeof(menge), &menge) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&menge)));
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

unsigned vorgabejobs() {
    return 2 * prozessoren();
}

int rendereall(const Aufruf& aufruf, unsigned jobs,
               const std::function<Ausgabemacher()>& neuerarbeiter) {
    const std::size_t gesamt = aufruf.dateien.size();
    // Every input is looked up once: no output of the call may take the place of any of them.
    const Eingabemenge eingaben(aufruf.dateien);
    Reihenvergabe reihe(gesamt, eingaben);
    Fortschritt fortschritt(gesamt);
    int status = 0;
    jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1U), gesamt));

    if (jobs <= 1) {
        const Ausgabemacher neueausgabe = neuerarbeiter();
        for (std::size_t i = 0; i < gesamt; ++i) {
            fortschritt.zeige(i + 1, aufruf.dateien[i]);
            const Ergebnis ergebnis = rendereeine(aufruf, i, neueausgabe, reihe, eingaben);
            fortschritt.loesche();
            werte(status, melde(aufruf, i, ergebnis), ergebnis, aufruf);
        }
        return status;
    }

    // The workers keep the processors busy with whole files.
    const Nebenherimaufrufer nebenher;
    std::mutex schutz;
    std::condition_variable fertig;
    std::vector<std::optional<Ergebnis>> ergebnisse(gesamt);
    std::atomic<std::size_t> naechste{0};
    {
        std::vector<std::jthread> arbeiter;
        arbeiter.reserve(jobs);
        for (unsigned j = 0; j < jobs; ++j) {
            try {
                // Each thread has outputs (and so a PDF library instance) of its own.
                arbeiter.emplace_back([&, neueausgabe = neuerarbeiter()] {
                    for (std::size_t i = naechste++; i < gesamt; i = naechste++) {
                        Ergebnis ergebnis = rendereeine(aufruf, i, neueausgabe, reihe, eingaben);
                        const std::lock_guard<std::mutex> sperre(schutz);
                        ergebnisse[i] = std::move(ergebnis);
                        fertig.notify_all();
                    }
                });
            } catch (const std::system_error&) {
                break;  // the threads that did start share the files
            }
        }
        if (arbeiter.empty()) {
            return rendereall(aufruf, 1, neuerarbeiter);
        }
        for (std::size_t i = 0; i < gesamt; ++i) {
            fortschritt.zeige(i + 1, aufruf.dateien[i]);
            std::optional<Ergebnis> ergebnis;
            {
                std::unique_lock<std::mutex> sperre(schutz);
                fertig.wait(sperre, [&] { return ergebnisse[i].has_value(); });
                ergebnis = std::move(ergebnisse[i]);
            }
            fortschritt.loesche();
            werte(status, melde(aufruf, i, *ergebnis), *ergebnis, aufruf);
        }
    }
    return status;
}

}  // namespace tolvek
