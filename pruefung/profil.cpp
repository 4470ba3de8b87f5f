// The CII profiles below EN 16931 carry the totals of an invoice but not its lines: a clerk
// must know that the document alone is no complete invoice.
#include <array>

#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

struct Profil {
    std::string_view kennung;  // in the guideline id, whatever the case
    const char* name;
};

constexpr std::array<Profil, 2> kProfile = {{{"minimum", "MINIMUM"}, {"basicwl", "BASIC WL"}}};

const Profil* profil(const Beleg& b) {
    for (const Profil& p : kProfile) {
        if (richtlinie(b, p.kennung)) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

bool unvollstaendigesprofil(const Beleg& b) {
    return profil(b) != nullptr;
}

void profilregel(const Beleg& b, Befunde& befunde) {
    regel(befunde, "PROFIL", [&]() -> std::optional<std::string> {
        const Profil* p = profil(b);
        if (p == nullptr) {
            return std::nullopt;
        }
        return "Das Profil " + std::string(p->name) +
               " ist keine vollst\xC3\xA4ndige Rechnung: es enth\xC3\xA4lt keine Positionen.";
    });
}

}  // namespace tolvek::pruefung
