// The export of tolvek-pdfsicht.so: the visible pages' text and its comparison with the
// e-invoice, their exceptions kept inside.
#include <exception>

#include "pdf/modul.h"
#include "pdf/sichtvergleich.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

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

constexpr Pdfsicht kSicht{text, vergleiche};

}  // namespace

}  // namespace tolvek

extern "C" __attribute__((visibility("default"))) const tolvek::Pdfsicht* tolvek_pdfsicht() {
    return &tolvek::kSicht;
}
