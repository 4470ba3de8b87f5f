/*
 * Writes a text to a fresh file in the temporary folder via mkstemp, which creates a unique name
 * and opens it exclusively; the destructor removes it. schreibeganz loops over write until every
 * byte is out.
 */
#include "layout/zwischendatei.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "layout/deskriptor.h"
#include "text/fehler.h"

namespace tolvek {

void schreibeganz(int fd, const Text& inhalt) {
    std::size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0) {
            // A signal-interrupted write is retried; a short write continues from where it
            // stopped.
            if (errno == EINTR) {
                continue;
            }
            throw EInOutError::fromerrno(errno);
        }
        geschrieben += static_cast<std::size_t>(n);
    }
}

Zwischendatei::Zwischendatei(const Text& inhalt) {
    std::error_code fehler;
    std::filesystem::path ordner = std::filesystem::temp_directory_path(fehler);
    if (fehler) {
        ordner = "/tmp";
    }
    Text muster = (ordner / "tolvek-ubl-XXXXXX").native();
    std::vector<char> name(muster.begin(), muster.end());
    name.push_back('\0');
    Deskriptor datei(::mkstemp(name.data()));
    if (datei.fd() < 0) {
        throw EInOutError::fromerrno(errno);
    }
    pfad_ = name.data();
    try {
        schreibeganz(datei.fd(), inhalt);
        if (datei.schliesse() != 0) {
            throw EInOutError::fromerrno(errno);
        }
    } catch (...) {
        ::unlink(pfad_.c_str());
        throw;
    }
}

Zwischendatei::~Zwischendatei() {
    ::unlink(pfad_.c_str());
}

}  // namespace tolvek
