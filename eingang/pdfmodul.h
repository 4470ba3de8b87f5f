#pragma once
// The PDF module (pdf/modul.h), loaded on the first PDF and kept until the process ends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"
#include "pdf/eingebettet.h"

namespace tolvek {

// The e-invoice embedded in a PDF; raises Exception with the module's German message, or with
// "Die PDF-Unterstützung fehlt: ..." when the module cannot be loaded.
EingebetteteRechnung pdfeinbettung(std::string_view pdf, std::size_t grenze);

// The e-invoice file name our PDF at pfad was made from (pdf/herkunft.h); nothing when it
// records none. Raises Exception when the file cannot be read as a PDF, or as above.
std::optional<std::string> pdfherkunft(const std::string& pfad);

// The text of a hybrid PDF's visible pages (nothing when they cannot be read), and the
// findings of that text against its e-invoice; both raise as above.
std::optional<std::string> pdfseitentext(std::string_view pdf);
Befunde pdfsichtvergleich(const std::optional<std::string>& seitentext, const Beleg& beleg);

}  // namespace tolvek
