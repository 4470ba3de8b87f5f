#include "eingang/pdfmodul.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "pdf/modul.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

// Beside the program itself, never in the current folder; a bare name as a last resort, which
// the program's RUNPATH of $ORIGIN also finds beside it.
const Pdfmodul* lade(std::string& fehler) {
    void* modul = nullptr;
    std::error_code lesefehler;
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", lesefehler);
    if (!lesefehler) {
        modul = dlopen((programm.parent_path() / kPdfmodulname).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (modul == nullptr) {
        modul = dlopen(kPdfmodulname, RTLD_NOW | RTLD_LOCAL);
    }
    if (modul == nullptr) {
        const char* grund = dlerror();
        fehler = grund != nullptr ? grund : kPdfmodulname;
        return nullptr;
    }
    using Abfrage = const Pdfmodul* (*)();
    const auto abfrage = reinterpret_cast<Abfrage>(dlsym(modul, kPdfmodulsymbol));
    if (abfrage == nullptr) {
        fehler = std::string(kPdfmodulname) + " ist unvollst\xC3\xA4ndig";
        return nullptr;
    }
    return abfrage();
}

// Loaded once per process, also when runs side by side ask at once.
const Pdfmodul& modul() {
    static std::once_flag einmal;
    static const Pdfmodul* geladen = nullptr;
    static std::string fehler;
    std::call_once(einmal, [] { geladen = lade(fehler); });
    if (geladen == nullptr) {
        throw Exception("Die PDF-Unterst\xC3\xBCtzung fehlt: " + fehler);
    }
    return *geladen;
}

}  // namespace

EingebetteteRechnung pdfeinbettung(std::string_view pdf, std::size_t grenze) {
    EingebetteteRechnung aus;
    const std::string fehler = modul().eingebettet(pdf, grenze, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

std::optional<std::string> pdfseitentext(std::string_view pdf) {
    std::optional<std::string> aus;
    const std::string fehler = modul().seitentext(pdf, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

Befunde pdfsichtvergleich(const std::optional<std::string>& seitentext, const Beleg& beleg) {
    Befunde aus;
    const std::string fehler = modul().sichtvergleich(seitentext, beleg, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

}  // namespace tolvek
