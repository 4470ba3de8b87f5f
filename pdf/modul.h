#pragma once
// The PDF reading as two modules of their own, which the programs load only when a PDF comes
// in: qpdf, poppler and the thirty-odd libraries they bring would otherwise be loaded and
// relocated at every start, costing more than the whole page of an XML e-invoice. The embedded
// e-invoice (qpdf) is needed before the letter; the visible pages' text (poppler) is read beside
// it, so its module is loaded there too, off the letter's way.
//
// Both sides are built from this source tree with the same compiler, so the tables hold C++
// functions; no exception crosses them: each call answers with the German message of what
// went wrong, or nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "pdf/eingebettet.h"

namespace tolvek {

// tolvek-pdf.so: the embedded e-invoice, and the e-invoice one of our PDFs was made from.
struct Pdfeinbettung {
    // eingebetteterechnung into aus.
    std::string (*eingebettet)(std::string_view pdf, std::size_t grenze, EingebetteteRechnung& aus);
    // erechnungsname (pdf/herkunft.h) into aus.
    std::string (*herkunft)(const std::string& pfad, std::optional<std::string>& aus);
};
inline constexpr const char* kPdfeinbettungname = "tolvek-pdf.so";
// Its one export: const Pdfeinbettung* tolvek_pdfeinbettung().
inline constexpr const char* kPdfeinbettungsymbol = "tolvek_pdfeinbettung";

// tolvek-pdfsicht.so: the visible pages.
struct Pdfsicht {
    // seitentext into aus.
    std::string (*seitentext)(std::string_view pdf, std::optional<std::string>& aus);
    // seitenvergleich of a seitentext into aus.
    std::string (*sichtvergleich)(const std::optional<std::string>& seitentext, const Beleg& beleg,
                                  Befunde& aus);
};
inline constexpr const char* kPdfsichtname = "tolvek-pdfsicht.so";
// Its one export: const Pdfsicht* tolvek_pdfsicht().
inline constexpr const char* kPdfsichtsymbol = "tolvek_pdfsicht";

}  // namespace tolvek
