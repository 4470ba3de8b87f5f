#pragma once
// The PDF reading as a module of its own (tolvek-pdf.so), which the programs load only when a
// PDF comes in: qpdf and poppler with their thirty-odd libraries would otherwise be loaded and
// relocated at every start, costing more than the whole page of an XML e-invoice.
//
// Both sides are built from this source tree with the same compiler, so the table holds C++
// functions; no exception crosses it: each call answers with the German message of what went
// wrong, or nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "pdf/eingebettet.h"

namespace tolvek {

struct Pdfmodul {
    // eingebetteterechnung into aus.
    std::string (*eingebettet)(std::string_view pdf, std::size_t grenze, EingebetteteRechnung& aus);
    // seitentext into aus.
    std::string (*seitentext)(std::string_view pdf, std::optional<std::string>& aus);
    // sichtvergleich of a seitentext into aus.
    std::string (*sichtvergleich)(const std::optional<std::string>& seitentext, const Beleg& beleg,
                                  Befunde& aus);
};

// The module's file name, beside the programs.
inline constexpr const char* kPdfmodulname = "tolvek-pdf.so";
// The one symbol the module exports: const Pdfmodul* tolvek_pdfmodul().
inline constexpr const char* kPdfmodulsymbol = "tolvek_pdfmodul";

}  // namespace tolvek
