#include "app/tolvek/einstellungen.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "text/fehler.h"

#include "text/neuedatei.h"
#include "text/textdatei.h"

namespace tolvek {

std::optional<Einstellung> leseeinstellungen(const Text& name) {
    std::error_code fehler;
    // Anything of that name counts as present (a folder too), so that opening it reports what
    // is wrong; a name whose existence cannot even be checked is left to the opening as well.
    if (!std::filesystem::exists(std::filesystem::path(name), fehler) && !fehler) {
        return std::nullopt;
    }
    const int fd = oeffneregulaer(name);
    Text bytes(kEinstellunghoechstens, '\0');
    std::size_t gelesen = 0;
    while (gelesen < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int fehlercode = errno;
            ::close(fd);
            throw EInOutError::fromerrno(fehlercode);
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(gelesen);
    Einstellung einstellung;
    Speicherzeilen zeilen(bytes);
    if (!zeilen.atend()) {
        zeilen.readline(einstellung.bearbeiter);
    }
    if (!zeilen.atend()) {
        Text zweite;
        zeilen.readline(zweite);
        einstellung.beiblatt = zweite != kOhneBeiblatt;
    }
    return einstellung;
}

Text einstellungspfad() {
    std::error_code fehler;
    const std::filesystem::path ordner = std::filesystem::current_path(fehler);
    // Without a current folder the bare name is all there is; reading and saving then fail.
    return fehler ? Text(einstellungsdatei) : (ordner / einstellungsdatei).string();
}

bool schreibeeinstellung(const Text& bearbeiter, const Text& name, bool beiblatt) {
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
    const Text inhalt = bearbeiter + "\r\n" + (beiblatt ? "" : Text(kOhneBeiblatt) + "\r\n");
    if (!datei.schreibe(inhalt)) {
        return false;  // the unfinished temporary file is removed, the old file stays
    }
    return datei.fertig(name);
}

}  // namespace tolvek
