/*
 * Identifies input files by device and inode, so every name of one file matches; enthaelt looks
 * the path up again on each call.
 */
#include "lauf/eingabemenge.h"

#include <sys/stat.h>

namespace tolvek {

Eingabemenge::Eingabemenge(const std::vector<Text>& pfade) {
    for (const Text& pfad : pfade) {
        struct stat info {};
        if (::stat(pfad.c_str(), &info) == 0) {
            dateien_.emplace(info.st_dev, info.st_ino);
        }
    }
}

bool Eingabemenge::enthaelt(const Text& pfad) const {
    struct stat info {};
    return !dateien_.empty() && ::stat(pfad.c_str(), &info) == 0 &&
           dateien_.count({info.st_dev, info.st_ino}) > 0;
}

}  // namespace tolvek
