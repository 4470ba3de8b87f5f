// What every invoice must name, whatever else it leaves out.
#include "pruefung/regeln.h"

namespace tolvek::pruefung {

void pflichtregeln(const Beleg& b, Befunde& befunde) {
    const auto pflicht = [&](const char* id, bool fehlend, const char* text) {
        regel(befunde, id, [&]() -> std::optional<std::string> {
            return fehlend ? std::optional<std::string>(text) : std::nullopt;
        });
    };
    pflicht("BR-02", fehlt(b.nummer), "Die Rechnung hat keine Rechnungsnummer.");
    pflicht("BR-03", fehlt(b.datum), "Die Rechnung hat kein Rechnungsdatum.");
    pflicht("BR-06", fehlt(b.verkaeufer.name),
            "Die Rechnung nennt den Namen des Verk\xC3\xA4ufers nicht.");
    pflicht("BR-07", fehlt(b.kaeufer.name),
            "Die Rechnung nennt den Namen des K\xC3\xA4ufers nicht.");
    // A profile without lines says so in its own finding, with the reason.
    pflicht("BR-16", b.positionen.empty() && !unvollstaendigesprofil(b),
            "Die Rechnung enth\xC3\xA4lt keine Positionen.");
}

}  // namespace tolvek::pruefung
