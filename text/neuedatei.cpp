#include "text/neuedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tolvek {

Neuedatei::Neuedatei(const std::string& ziel) {
    // A short name in the target's folder (a rename must not cross file systems): derived from
    // the target, it could pass the file-name limit that the target itself keeps.
    const std::string::size_type schraeg = ziel.rfind('/');
    const std::string ordner =
        schraeg == std::string::npos ? std::string() : ziel.substr(0, schraeg + 1);
    for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
        name_ = ordner + ".~tolvek-" + std::to_string(::getpid()) + "-" + std::to_string(versuch);
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    angelegt_ = fd_ >= 0;
}

Neuedatei::~Neuedatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (angelegt_ && !umbenannt_) {
        ::unlink(name_.c_str());
    }
}

void Neuedatei::rechtewie(const std::string& ziel) {
    struct stat alt;
    if (::lstat(ziel.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
        ::fchmod(fd_, alt.st_mode & 07777);
    }
}

bool Neuedatei::schreibe(const char* daten, std::size_t laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd_, daten, laenge);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of 0 bytes sets no errno; the disk is full then.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Neuedatei::aufplatte() {
    if (::fsync(fd_) != 0) {
        return false;
    }
    return ::close(std::exchange(fd_, -1)) == 0;
}

bool Neuedatei::fertig(const std::string& ziel) {
    if (!aufplatte()) {
        return false;
    }
    if (::rename(name_.c_str(), ziel.c_str()) != 0) {
        return false;
    }
    umbenannt_ = true;
    return true;
}

bool Neuedatei::fertigneu(const std::string& ziel) {
    if (!aufplatte()) {
        return false;
    }
    // A second link under the final name fails on any file of that name, where a rename would
    // replace it; the temporary name then goes with the destructor.
    return ::link(name_.c_str(), ziel.c_str()) == 0;
}

bool schreibeersetzend(const std::string& ziel, std::string_view inhalt) {
    if (ziel.empty() || ziel.find('\0') != std::string::npos) {
        errno = ENOENT;
        return false;
    }
    Neuedatei neu(ziel);
    if (!neu.offen() || !neu.schreibe(inhalt)) {
        return false;
    }
    return neu.fertig(ziel);
}

}  // namespace tolvek
