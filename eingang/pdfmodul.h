#pragma once
// The PDF module (pdf/modul.h), loaded on the first PDF and kept until the process ends.

#include <cstddef>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "pdf/eingebettet.h"

namespace tolvek {

// The e-invoice embedded in a PDF; raises Exception with the module's German message, or with
// "Die PDF-Unterstützung fehlt: ..." when the module cannot be loaded.
EingebetteteRechnung pdfeinbettung(std::string_view pdf, std::size_t grenze);

// The findings of a hybrid PDF's visible pages against its e-invoice; raises as above.
Befunde pdfsichtvergleich(std::string_view pdf, const Beleg& beleg);

}  // namespace tolvek
