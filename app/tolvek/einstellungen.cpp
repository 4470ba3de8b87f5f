#include "app/tolvek/einstellungen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

namespace {

// The temporary file of a write: closed and removed unless it was renamed into place.
class Neudatei {
  public:
    explicit Neudatei(const Text& name) {
        const std::filesystem::path ordner = std::filesystem::path(name).parent_path();
        Text muster = (ordner.empty() ? Text(".") : ordner.native()) + "/.tolvek1.ini.XXXXXX";
        std::vector<char> puffer(muster.begin(), muster.end());
        puffer.push_back('\0');
        fd_ = ::mkostemp(puffer.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            pfad_ = puffer.data();
        }
    }
    ~Neudatei() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!pfad_.empty()) {
            ::unlink(pfad_.c_str());
        }
    }
    Neudatei(const Neudatei&) = delete;
    Neudatei& operator=(const Neudatei&) = delete;

    bool offen() const { return fd_ >= 0; }

    bool schreibe(const Text& bytes) {
        std::size_t geschrieben = 0;
        while (geschrieben < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + geschrieben, bytes.size() - geschrieben);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            geschrieben += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Closes the file and renames it over name; the name itself is replaced, never what a
    // link of that name points to.
    bool ersetze(const Text& name) {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) {
            return false;
        }
        if (::rename(pfad_.c_str(), name.c_str()) != 0) {
            return false;
        }
        pfad_.clear();
        return true;
    }

    // The old file's permissions when it is a plain file, else those of a new file.
    void rechtewie(const Text& name) {
        struct stat alt;
        mode_t rechte = 0644;
        if (::lstat(name.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
            rechte = alt.st_mode & 07777;
        }
        ::fchmod(fd_, rechte);
    }

  private:
    int fd_ = -1;
    Text pfad_;
};

}  // namespace

bool schreibeeinstellung(const Text& bearbeiter, const Text& name) {
    // Written to a new file beside the old one and renamed over its name: a link named
    // tolvek1.ini (a shared inbox may hold one) becomes a plain file, its target untouched, and
    // a failed write leaves the old file whole.
    if (name.empty() || name.find('\0') != Text::npos) {
        return false;
    }
    Neudatei datei(name);
    if (!datei.offen()) {
        return false;
    }
    datei.rechtewie(name);
    if (!datei.schreibe(bearbeiter + "\r\n")) {
        return false;  // the unfinished temporary file is removed, the old file stays
    }
    return datei.ersetze(name);
}

}  // namespace tolvek
