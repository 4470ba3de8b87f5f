#include "app/tolvek/einstellungen.h"

#include <filesystem>
#include <system_error>

#include "text/neuedatei.h"
#include "text/textdatei.h"

namespace tolvek {

std::optional<Text> leseeinstellung(const Text& name) {
    std::error_code fehler;
    // Anything of that name counts as present (a folder too), so that opening it reports what
    // is wrong; a name whose existence cannot even be checked is left to the opening as well.
    if (!std::filesystem::exists(std::filesystem::path(name), fehler) && !fehler) {
        return std::nullopt;
    }
    TextDatei datei = opentext(name);
    Text zeile = readline(datei);
    closetext(datei);
    return zeile;
}

bool schreibeeinstellung(const Text& bearbeiter, const Text& name) {
    // Written to a new file beside the old one and renamed over its name: a link named
    // tolvek1.ini (a shared inbox may hold one) becomes a plain file, its target untouched, and
    // a failed write leaves the old file whole.
    if (name.empty() || name.find('\0') != Text::npos) {
        return false;
    }
    Neuedatei datei(name);
    if (!datei.offen()) {
        return false;
    }
    datei.rechtewie(name);
    if (!datei.schreibe(bearbeiter + "\r\n")) {
        return false;  // the unfinished temporary file is removed, the old file stays
    }
    return datei.fertig(name);
}

}  // namespace tolvek
