#include "output/cupsannahme.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>

namespace tolvek {

namespace {

// The CUPS library's destination and option records (cups/cups.h), unchanged since CUPS 1.1.
struct CupsOption {
    char* name;
    char* value;
};
struct CupsDest {
    char* name;
    char* instance;
    int is_default;
    int num_options;
    CupsOption* options;
};

using GetNamedDest = CupsDest* (*)(void* http, const char* name, const char* instance);
using GetOption = const char* (*)(const char* name, int num_options, CupsOption* options);
using FreeDests = void (*)(int num_dests, CupsDest* dests);

struct Schliesser {
    void operator()(void* modul) const { dlclose(modul); }
};

template <typename Funktion>
Funktion funktion(void* modul, const char* name) {
    return reinterpret_cast<Funktion>(dlsym(modul, name));
}

}  // namespace

std::optional<bool> nimmtauftraegean(const std::string& warteschlange) {
    const std::unique_ptr<void, Schliesser> modul(dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL));
    if (!modul) {
        return std::nullopt;
    }
    const auto ziel = funktion<GetNamedDest>(modul.get(), "cupsGetNamedDest");
    const auto option = funktion<GetOption>(modul.get(), "cupsGetOption");
    const auto freigabe = funktion<FreeDests>(modul.get(), "cupsFreeDests");
    if (ziel == nullptr || option == nullptr || freigabe == nullptr) {
        return std::nullopt;
    }
    // No connection of its own: the library's default one, to the server CUPS_SERVER or the
    // client configuration names, as Qt asks it.
    CupsDest* d = ziel(nullptr, warteschlange.c_str(), nullptr);
    if (d == nullptr) {
        return std::nullopt;
    }
    std::optional<bool> antwort;
    if (const char* wert = option("printer-is-accepting-jobs", d->num_options, d->options)) {
        antwort = std::strcmp(wert, "true") == 0;
    }
    freigabe(1, d);
    return antwort;
}

}  // namespace tolvek
