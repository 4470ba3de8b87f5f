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
// the program's RUNPATH of $ORIGIN also finds beside it. Symbols are bound as they are called:
// most of the libraries a module brings are never called.
void* lade(const char* name, const char* symbol, std::string& fehler) {
    void* modul = nullptr;
    std::error_code lesefehler;
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", lesefehler);
    if (!lesefehler) {
        modul = dlopen((programm.parent_path() / name).c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    if (modul == nullptr) {
        modul = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    }
    if (modul == nullptr) {
        const char* grund = dlerror();
        fehler = grund != nullptr ? grund : name;
        return nullptr;
    }
    void* abfrage = dlsym(modul, symbol);
    if (abfrage == nullptr) {
        fehler = std::string(name) + " ist unvollst\xC3\xA4ndig";
    }
    return abfrage;
}

// A module loaded once per process, also when runs side by side ask at once.
template <class Tabelle>
class Modul {
  public:
    Modul(const char* name, const char* symbol) : name_(name), symbol_(symbol) {}

    const Tabelle& operator()() {
        std::call_once(einmal_, [this] {
            if (void* abfrage = lade(name_, symbol_, fehler_)) {
                geladen_ = reinterpret_cast<const Tabelle* (*)()>(abfrage)();
            }
        });
        if (geladen_ == nullptr) {
            throw Exception("Die PDF-Unterst\xC3\xBCtzung fehlt: " + fehler_);
        }
        return *geladen_;
    }

  private:
    const char* name_;
    const char* symbol_;
    std::once_flag einmal_;
    const Tabelle* geladen_ = nullptr;
    std::string fehler_;
};

Modul<Pdfeinbettung> einbettung(kPdfeinbettungname, kPdfeinbettungsymbol);
Modul<Pdfsicht> sicht(kPdfsichtname, kPdfsichtsymbol);

}  // namespace

EingebetteteRechnung pdfeinbettung(std::string_view pdf, std::size_t grenze) {
    EingebetteteRechnung aus;
    const std::string fehler = einbettung().eingebettet(pdf, grenze, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

std::optional<std::string> pdfherkunft(const std::string& pfad) {
    std::optional<std::string> aus;
    const std::string fehler = einbettung().herkunft(pfad, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

std::optional<std::string> pdfseitentext(std::string_view pdf) {
    std::optional<std::string> aus;
    const std::string fehler = sicht().seitentext(pdf, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

Befunde pdfsichtvergleich(const std::optional<std::string>& seitentext, const Beleg& beleg) {
    Befunde aus;
    const std::string fehler = sicht().sichtvergleich(seitentext, beleg, aus);
    if (!fehler.empty()) {
        throw Exception(fehler);
    }
    return aus;
}

}  // namespace tolvek
