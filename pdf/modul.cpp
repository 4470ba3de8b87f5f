// The export of tolvek-pdf.so: the embedded e-invoice, its exceptions kept inside.
#include "pdf/modul.h"

#include <exception>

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

constexpr Pdfeinbettung kEinbettung{eingebettet};

}  // namespace

}  // namespace tolvek

extern "C" __attribute__((visibility("default"))) const tolvek::Pdfeinbettung*
tolvek_pdfeinbettung() {
    return &tolvek::kEinbettung;
}
