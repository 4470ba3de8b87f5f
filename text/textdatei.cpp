#include "text/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/fehler.h"

namespace tolvek {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CTRLZ = '\x1a';

// Reading or closing a reader that is not open.
constexpr int NICHTOFFEN = 103;

}  // namespace

TextDatei::TextDatei(TextDatei&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      puffer_(std::move(other.puffer_)),
      pos_(std::exchange(other.pos_, 0)),
      ende_(std::exchange(other.ende_, 0)) {}

TextDatei& TextDatei::operator=(TextDatei&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        puffer_ = std::move(other.puffer_);
        pos_ = std::exchange(other.pos_, 0);
        ende_ = std::exchange(other.ende_, 0);
    }
    return *this;
}

TextDatei::~TextDatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool TextDatei::fill() {
    if (fd_ < 0) {
        throw EInOutError(NICHTOFFEN);
    }
    ssize_t n;
    do {
        n = ::read(fd_, puffer_.get(), kBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        throw EInOutError::fromerrno(errno);
    }
    pos_ = 0;
    ende_ = static_cast<std::size_t>(n);
    return n > 0;
}

int oeffneregulaer(const Text& name) {
    // The system takes the name up to its first NUL; a name holding one is no valid name.
    if (name.find('\0') != Text::npos) {
        throw EInOutError(3);
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer for ever; the check below then
    // refuses it before anything is read.
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw EInOutError::fromerrno(errno);
    }
    // Only a regular file has an end: a device may never end (/dev/zero) or block, a FIFO or
    // socket waits for a writer, a folder is no text. All are refused as the access they are.
    struct stat info;
    const bool gelesen = ::fstat(fd, &info) == 0;
    const int fehler = errno;
    if (!gelesen || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw gelesen ? EInOutError(5) : EInOutError::fromerrno(fehler);
    }
    return fd;
}

TextDatei opentext(const Text& name) {
    TextDatei f;
    f.fd_ = oeffneregulaer(name);
    f.puffer_ = std::make_unique<char[]>(TextDatei::kBlock);
    return f;
}

bool atend(TextDatei& f) {
    if (f.pos_ == f.ende_ && !f.fill()) {
        return true;
    }
    return f.puffer_[f.pos_] == CTRLZ;
}

Text readline(TextDatei& f) {
    Text zeile;
    readline(f, zeile);
    return zeile;
}

std::size_t dateigroesse(const TextDatei& f) {
    struct stat info;
    if (f.fd_ < 0 || ::fstat(f.fd_, &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<std::size_t>(info.st_size);
}

void readline(TextDatei& f, Text& zeile) {
    for (;;) {
        if (f.pos_ == f.ende_ && !f.fill()) {
            return;
        }
        const char* anfang = f.puffer_.get() + f.pos_;
        const char* ende = f.puffer_.get() + f.ende_;
        const char* p = anfang;
        while (p != ende && *p != CR && *p != LF && *p != CTRLZ) {
            ++p;
        }
        zeile.append(anfang, p);
        f.pos_ += static_cast<std::size_t>(p - anfang);
        if (p == ende) {
            continue;
        }
        // Ctrl-Z ends the file: it stays where it is, so atend sees it from now on.
        if (*p == CTRLZ) {
            return;
        }
        ++f.pos_;
        if (*p == CR) {
            // The LF of a CR LF may come with the next block.
            if (f.pos_ == f.ende_ && !f.fill()) {
                return;
            }
            if (f.puffer_[f.pos_] == LF) {
                ++f.pos_;
            }
        }
        return;
    }
}

namespace {

// read() of at most laenge bytes, again when a signal broke it off; raises the system's error.
std::size_t liesvon(int fd, char* ziel, std::size_t laenge) {
    ssize_t n;
    do {
        n = ::read(fd, ziel, laenge);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        throw EInOutError::fromerrno(errno);
    }
    return static_cast<std::size_t>(n);
}

}  // namespace

Text liesdatei(const Text& name) {
    TextDatei f;
    f.fd_ = oeffneregulaer(name);
    // One allocation of the size the file has: growing by doubling would hold twice the file.
    // One byte more for the line end the letter's search adds to a last line without one, where
    // it writes the lines into these bytes (blocksuche.h). The bytes go straight into the text,
    // not through a buffer of their own.
    const std::size_t groesse = dateigroesse(f);
    Text inhalt;
    inhalt.reserve(groesse + 1);
    inhalt.resize(groesse);
    std::size_t gelesen = 0;
    while (gelesen < groesse) {
        const std::size_t n = liesvon(f.fd_, inhalt.data() + gelesen, groesse - gelesen);
        if (n == 0) {
            break;
        }
        gelesen += n;
    }
    inhalt.resize(gelesen);
    // Whatever the file has grown by since.
    if (gelesen == groesse) {
        char block[4096];
        while (const std::size_t n = liesvon(f.fd_, block, sizeof block)) {
            inhalt.append(block, n);
        }
    }
    closetext(f);
    return inhalt;
}

std::string_view Speicherzeilen::naechstezeile() {
    const char* b = bytes_.data();
    const std::size_t n = bytes_.size();
    // The line ends at the first CR, LF or Ctrl-Z: the LF searched first, then the others only
    // before it, each by the library's fast search rather than byte by byte.
    std::size_t bis = n - pos_;
    for (const char ende : {LF, CR, CTRLZ}) {
        if (const void* f = std::memchr(b + pos_, ende, bis)) {
            bis = static_cast<std::size_t>(static_cast<const char*>(f) - (b + pos_));
        }
    }
    const std::string_view zeile(b + pos_, bis);
    const std::size_t p = pos_ + bis;
    pos_ = p;
    if (p == n || b[p] == CTRLZ) {
        return zeile;
    }
    ++pos_;
    if (b[p] == CR && pos_ < n && b[pos_] == LF) {
        ++pos_;
    }
    return zeile;
}

void closetext(TextDatei& f) {
    if (f.fd_ < 0) {
        throw EInOutError(NICHTOFFEN);
    }
    const int fd = std::exchange(f.fd_, -1);
    f.pos_ = f.ende_ = 0;
    // On Linux the descriptor is released even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        throw EInOutError::fromerrno(errno);
    }
}

}  // namespace tolvek
