/*
 * Copies an open stream into a replacement file through tolvek::Neuedatei, keeping the errno of
 * whichever step failed so that schreibeersetzend can hand it to its caller.
 */
#include "platform/dynapdf/zieldatei.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "text/neuedatei.h"

namespace dynapdf {

namespace {

// The copy; errno at the failing call is kept in grund, before the clean-up can change it.
bool kopiere(std::FILE* quelle, const std::string& ziel, int& grund) {
    grund = 0;
    if (ziel.empty()) {
        return false;
    }
    // The flush puts bytes still buffered in quelle into the file before it is rewound and read
    // from its start.
    if (std::fflush(quelle) != 0 || std::fseek(quelle, 0, SEEK_SET) != 0) {
        grund = errno;
        return false;
    }
    tolvek::Neuedatei neu(ziel);
    if (!neu.offen()) {
        grund = errno;
        return false;
    }
    std::vector<char> puffer(64 * 1024);
    for (;;) {
        const std::size_t n = std::fread(puffer.data(), 1, puffer.size(), quelle);
        if (n > 0 && !neu.schreibe(puffer.data(), n)) {
            grund = errno;
            return false;
        }
        // A short read means end of file or an error, and the ferror check below tells which: 150
        // KiB reads as 64, 64 and 22 KiB and stops after the third read.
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
