#pragma once
// The attachments of an e-invoice handed to the output after the letter: the PDF embeds each
// one, so the clerk opens it from the viewer's attachment list.

#include <cstdint>
#include <vector>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "output/ausgabe.h"
#include "text/text.h"

namespace tolvek {

// How many bytes of decoded attachments a run may carry for an e-invoice file of dateigroesse
// bytes while it holds gehalten bytes of it already (the file, its UBL, a hybrid PDF's XML):
// the program's memory rule allows three times the file and 64 MB in all.
std::uint64_t anhangsrahmen(std::uint64_t dateigroesse, std::uint64_t gehalten);

// The safe name of each of beleg.anhaenge that carries a file, in their order; the empty text
// for one that carries none. An attachment's number in "Anhang-N" counts only those that
// carry a file, so the sheet, the PDF and the files beside it name it alike.
std::vector<Text> anhangnamen(const Beleg& beleg);

// Hands every attachment with a decodable, non-empty file to ausgabe, in the document's order,
// while their bytes together stay within rahmen; an empty one or one beyond it gets a finding
// ANHANG instead (one whose base64 does not decode has its finding from reading already).
// Returns the name each was handed over under, the empty text for those that were not. The
// bytes are lent to the sink, not copied, and are back in beleg afterwards.
std::vector<Text> uebergibanhaenge(Beleg& beleg, Ausgabe& ausgabe, std::uint64_t rahmen,
                                   Befunde& befunde);

}  // namespace tolvek
