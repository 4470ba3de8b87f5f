#pragma once
// How the supplementary sheet sets its rows: a heading per group, label and value in two
// columns, long values wrapped inside their column, pages switched like the letter's, and on
// the first page a box at the right margin kept free for the payment code.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "beiblatt/beiblatt.h"
#include "brief/renderzustand.h"
#include "text/text.h"

namespace tolvek {

// The rows of one group or item, gathered first so a group without any shows no heading.
struct Zeilen {
    std::vector<std::pair<Text, Text>> liste;  // label, value (UTF-8)

    void add(const Text& label, const Text& wert) {
        if (!wert.empty()) {
            liste.emplace_back(label, wert);
        }
    }
    void add(const Text& label, const std::optional<std::string>& wert) {
        if (wert) {
            add(label, *wert);
        }
    }
    bool leer() const { return liste.empty(); }
};

class Blatt {
  public:
    // Opens the sheet's first page after the letter.
    Blatt(Renderzustand& z, const Zahlcode& zahlcode);

    // A group's heading; with room for at least its first row below it.
    void ueberschrift(const Text& titel);
    // A heading inside a group (one line item), smaller than a group's.
    void unterueberschrift(const Text& titel);
    // Label and value; nothing when the value is empty. UTF-8.
    void zeile(const Text& label, const Text& wert);
    // The rows under a heading, or nothing when there are none.
    void gruppe(const Text& titel, const Zeilen& zeilen);
    void untergruppe(const Text& titel, const Zeilen& zeilen);
    void zeilen(const Zeilen& zeilen);
    // A text over the whole width (a note, a finding), wrapped.
    void absatz(const Text& text);
    // Ends the sheet: the footer of its last page.
    void abschliessen();

    // Places the payment code's box here, at the right margin, when the sheet has one and its
    // first page is still open; the rows beside it stay left of it.
    void zahlcodeplatz();

  private:
    int32_t rechtegrenze() const;
    // Switches the page unless a row darunter mm below this one still fits above the footer.
    void platzfuer(int32_t darunter);
    void neueseite();
    void titel();
    void umbrochen(int32_t x, const Text& text);

    Renderzustand& z_;
    const Zahlcode& zahlcode_;
    int32_t ersteseite_;
    std::optional<int32_t> boxoben_;  // the payment code's box, on the first page
};

}  // namespace tolvek
