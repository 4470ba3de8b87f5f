// The module's one export: the table of its functions, each keeping its exceptions inside.
#include "pdf/modul.h"

#include <exception>

#include "pdf/sichtvergleich.h"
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

std::string text(std::string_view pdf, std::optional<std::string>& aus) {
    try {
        aus = seitentext(pdf);
        return {};
    } catch (const std::exception& e) {
        return fehlermeldung(e);
    }
}

std::string vergleiche(const std::optional<std::string>& seitentext, const Beleg& beleg,
                       Befunde& aus) {
    try {
        aus = seitenvergleich(seitentext, beleg);
        return {};
    } catch (const std::exception& e) {
        return fehlermeldung(e);
    }
}

constexpr Pdfmodul kModul{eingebettet, text, vergleiche};

}  // namespace

}  // namespace tolvek

extern "C" __attribute__((visibility("default"))) const tolvek::Pdfmodul* tolvek_pdfmodul() {
    return &tolvek::kModul;
}
