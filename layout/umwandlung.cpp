#include "layout/umwandlung.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "layout/deskriptor.h"
#include "layout/zwischendatei.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek {

Text liesganz(const Text& pfad) {
    Deskriptor datei(oeffneregulaer(pfad));
    Text inhalt;
    std::vector<char> puffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(datei.fd(), puffer.data(), puffer.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EInOutError::fromerrno(errno);
        }
        if (n == 0) {
            return inhalt;
        }
        inhalt.append(puffer.data(), static_cast<std::size_t>(n));
    }
}

Text ublpfad(const Text& pdfpfad) {
    const Text endung = ".pdf";
    if (pdfpfad.size() >= endung.size() &&
        pdfpfad.compare(pdfpfad.size() - endung.size(), endung.size(), endung) == 0) {
        return pdfpfad.substr(0, pdfpfad.size() - endung.size()) + ".ubl.xml";
    }
    return pdfpfad + ".ubl.xml";
}

void schreibeubl(const Umwandlung& u, const Text& eingabe) {
    std::error_code fehler;
    if (std::filesystem::equivalent(u.pfad, eingabe, fehler)) {
        throw Exception("Die UBL-Datei w\xC3\xBCrde die E-Rechnung selbst ersetzen: " + u.pfad);
    }
    // A name of this process and call of its own, created new, so the umask applies as to
    // any document and no other file is ever opened for writing.
    static std::atomic<unsigned> zaehler{0};
    const Text neu = u.pfad + "." + formatinteger(static_cast<int32_t>(::getpid())) + "." +
                     formatinteger(static_cast<int32_t>(zaehler++)) + ".neu";
    Deskriptor datei(::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (datei.fd() < 0) {
        throw EInOutError::fromerrno(errno);
    }
    try {
        schreibeganz(datei.fd(), u.ubl);
        if (datei.schliesse() != 0) {
            throw EInOutError::fromerrno(errno);
        }
        if (::rename(neu.c_str(), u.pfad.c_str()) != 0) {
            throw EInOutError::fromerrno(errno);
        }
    } catch (...) {
        ::unlink(neu.c_str());
        throw;
    }
}

}  // namespace tolvek
