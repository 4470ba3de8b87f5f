#pragma once
// The render run: an e-invoice file laid out as a German A4 invoice onto one output.

#include <cstdint>
#include <optional>
#include <vector>

#include "beleg/beleg.h"
#include "brief/hauptfelder.h"
#include "output/ausgabe.h"
#include "text/text.h"

namespace tolvek {

class Belegvergabe;
struct Umwandlung;

// What a run produced besides its pages.
struct Renderergebnis {
    Text pdf;                    // the written PDF's path; empty for printer output
    Befunde befunde;             // what the clerk should know about the e-invoice, in order
    std::optional<Beleg> beleg;  // its business terms (attachments among them); none when its
                                 // text is no well-formed XML (a finding then says so)
    // For each of beleg->anhaenge the safe name it was handed to the output under; the empty
    // text for one that carries no file or was not handed over (a finding says why).
    std::vector<Text> anhangnamen;
};

// Renders the e-invoice at pfad onto ausgabe: header and party blocks, line items with page
// switches, totals, the last footer, the e-invoice's attachments, with felder.beiblatt the
// supplementary sheet on pages of its own, then the completion. The file is read once, through
// the one way in (eingang/eingang.h): a UBL Invoice or CreditNote is laid out as the letter can
// read it, a UN/CEFACT CII document as the UBL it converts to, anything else ends the run with
// keineerechnung before anything is placed. With umwandlung, a CII e-invoice's UBL and the path
// it belongs at are handed back. The PDF goes into the e-invoice's folder as "Beleg-" + invoice
// number + ".pdf", and records the e-invoice's file name. It replaces a file at that path only
// when that is a PDF made from an e-invoice of the same file name; another's PDF, one made from
// another e-invoice, the e-invoice itself or a damaged file is kept, and the PDF gets " (2)",
// " (3)", ... With a vergabe, a path that an earlier run of the same vergabe wrote is not used
// again either. Any error ends the run; the output is discarded and the error passed on.
Renderergebnis rendere(Hauptfelder& felder, const Text& pfad, bool langtext, Ausgabe& ausgabe,
                       Belegvergabe* vergabe = nullptr, Umwandlung* umwandlung = nullptr);

}  // namespace tolvek
