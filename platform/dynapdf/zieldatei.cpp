#include "platform/dynapdf/zieldatei.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace dynapdf {

namespace {

// The new file beside the target: closed and removed unless it was renamed into place.
class Neuedatei {
  public:
    explicit Neuedatei(const std::string& ziel) {
        // A short name of its own in the target's folder (the rename must not cross file
        // systems): derived from the target, it could pass the file-name limit that the
        // target itself keeps. O_EXCL: never write into a file somebody else has put there; the
        // mode follows umask like any file the user creates.
        const std::string::size_type schraeg = ziel.rfind('/');
        const std::string ordner =
            schraeg == std::string::npos ? std::string() : ziel.substr(0, schraeg + 1);
        for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
            name_ =
                ordner + ".~dynapdf-" + std::to_string(getpid()) + "-" + std::to_string(versuch);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
        }
        angelegt_ = fd_ >= 0;
    }
    ~Neuedatei() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (angelegt_ && !umbenannt_) {
            ::unlink(name_.c_str());
        }
    }
    Neuedatei(const Neuedatei&) = delete;
    Neuedatei& operator=(const Neuedatei&) = delete;

    bool offen() const { return fd_ >= 0; }

    bool schreibe(const char* daten, std::size_t laenge) {
        while (laenge > 0) {
            const ssize_t n = ::write(fd_, daten, laenge);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            daten += n;
            laenge -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Flushes, closes and renames; a failing close can report a late write error (NFS).
    bool fertig(const std::string& ziel) {
        if (::fsync(fd_) != 0) {
            return false;
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            return false;
        }
        if (::rename(name_.c_str(), ziel.c_str()) != 0) {
            return false;
        }
        umbenannt_ = true;
        return true;
    }

  private:
    std::string name_;
    int fd_ = -1;
    bool angelegt_ = false;
    bool umbenannt_ = false;
};

// The copy; errno at the failing call is kept in grund, before the clean-up can change it.
bool kopiere(std::FILE* quelle, const std::string& ziel, int& grund) {
    grund = 0;
    if (ziel.empty()) {
        return false;
    }
    if (std::fflush(quelle) != 0 || std::fseek(quelle, 0, SEEK_SET) != 0) {
        grund = errno;
        return false;
    }
    Neuedatei neu(ziel);
    if (!neu.offen()) {
        grund = errno;
        return false;
    }
    std::vector<char> puffer(64 * 1024);
    for (;;) {
        const std::size_t n = std::fread(puffer.data(), 1, puffer.size(), quelle);
        if (n > 0 && !neu.schreibe(puffer.data(), n)) {
            // A write of 0 bytes sets no errno; the disk is full then.
            grund = errno != 0 ? errno : ENOSPC;
            return false;
        }
        if (n < puffer.size()) {
            break;
        }
    }
    if (std::ferror(quelle)) {
        grund = errno;
        return false;
    }
    if (!neu.fertig(ziel)) {
        grund = errno;
        return false;
    }
    return true;
}

}  // namespace

bool schreibeersetzend(std::FILE* quelle, const std::string& ziel) {
    int grund = 0;
    errno = 0;
    if (kopiere(quelle, ziel, grund)) {
        return true;
    }
    errno = grund;
    return false;
}

}  // namespace dynapdf
