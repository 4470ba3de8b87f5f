#pragma once
// The supplementary sheet: after the letter's last page, on pages of its own, every business
// term of the Beleg the letter does not show, grouped under German headings, then the findings
// of the run. The letter's pages are not touched.

#include <cstdint>
#include <functional>
#include <vector>

#include "beleg/beleg.h"
#include "brief/renderzustand.h"
#include "output/ausgabe.h"

namespace tolvek {

// Draws the payment code into a box of kZahlcodebreite x kZahlcodehoehe mm whose top-left
// corner is (x, y) on the sheet's first page, beside the payment details.
using Zahlcode = std::function<void(Ausgabe& ausgabe, int32_t x, int32_t y)>;
constexpr int32_t kZahlcodebreite = 45;
constexpr int32_t kZahlcodehoehe = 60;

// Places the sheet after the letter whose state z holds (its last footer already placed):
// opens a new page, lays out the groups of beleg (none when the e-invoice could not be read
// as XML), the findings, and the last page's footer. With a zahlcode, the box at the right
// margin of the first page is kept free for it and it is called once. imdokument names, for
// each of beleg's attachments, the file it went into this document as; an attachment with an
// empty name there or none is said to be in the e-invoice only.
void beiblatt(Renderzustand& z, const Beleg* beleg, const Befunde& befunde,
              const Zahlcode& zahlcode = {}, const std::vector<Text>& imdokument = {});

}  // namespace tolvek
