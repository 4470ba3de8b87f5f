// The export of tolvek-pdf.so: the embedded e-invoice and the origin of our own PDFs, their
// exceptions kept inside.
#include "pdf/modul.h"

#include <exception>

#include "pdf/herkunft.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

std::string eingebettet(std::string_view pdf, std::size_t grenze, EingebetteteRechnung& aus) {
    try {
        aus = eingebetteterechnung(pdf, grenze);
        return {};
    } catch (const std::exception& e) {
        return fehlermeldung(e);
    }
}

std::string herkunft(const std::string& pfad, std::optional<std::string>& aus) {
    try {
        aus = erechnungsname(pfad);
        return {};
    } catch (const std::exception& e) {
        return fehlermeldung(e);
    }
}

constexpr Pdfeinbettung kEinbettung{eingebettet, herkunft};

}  // namespace

}  // namespace tolvek

extern "C" __attribute__((visibility("default"))) const tolvek::Pdfeinbettung*
tolvek_pdfeinbettung() {
    return &tolvek::kEinbettung;
}
