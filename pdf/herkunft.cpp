#include "pdf/herkunft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/qpdfmeldung.h"
#include "pdf/stillerleser.h"
#include "platform/dynapdf/dynapdf.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

const std::string kUnlesbar = "Die PDF-Datei kann nicht gelesen werden: ";

// pfad opened for reading, or an exception. O_NONBLOCK: a FIFO under the name must not keep
// the run waiting for a writer; what is no regular file is refused before a byte is read.
std::FILE* oeffne(const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        throw Exception(kUnlesbar + pfad + " (" + EInOutError::fromerrno(errno).what() + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Exception(kUnlesbar + pfad + " (keine regul\xC3\xA4re Datei)");
    }
    std::FILE* datei = ::fdopen(fd, "rb");
    if (datei == nullptr) {
        ::close(fd);
        throw std::bad_alloc();
    }
    return datei;
}

}  // namespace

std::optional<std::string> erechnungsname(const std::string& pfad) {
    try {
        QPDF q;
        // q closes the file from here on, also when reading fails.
        oeffnestill(q, pfad.c_str(), oeffne(pfad));
        QPDFObjectHandle info = q.getTrailer().getKey("/Info");
        if (!info.isDictionary()) {
            return std::nullopt;
        }
        QPDFObjectHandle name = info.getKey("/" DYNAPDF_INFO_SOURCENAME);
        if (!name.isString()) {
            return std::nullopt;
        }
        // A UTF-16 text string was UTF-8 when it was recorded; any other string holds the bytes.
        const std::string roh = name.getStringValue();
        if (roh.size() >= 2 && roh[0] == '\xFE' && roh[1] == '\xFF') {
            return name.getUTF8Value();
        }
        return roh;
    } catch (const Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(mitqpdf(kUnlesbar + pfad, e));
    }
}

}  // namespace tolvek
