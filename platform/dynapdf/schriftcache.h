#pragma once
// What fontconfig matched for a family, kept in a small file across processes. Loading
// fontconfig's configuration and caches costs more than laying out a whole invoice; the match
// itself is the same as long as none of the files it came from has changed. So every entry
// holds what opening the matched face takes (its file, its index in the file, a synthetic
// bold), and the file holds the modification times of everything the match depended on: the
// configuration files and their folders, the font folders and the matched font files. One changed
// time, or other settings in the environment fontconfig reads, makes the whole file stale, and the
// next match asks fontconfig again.

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dynapdf/zeiger.h"

namespace dynapdf {

class Schriftcache {
  public:
    // datei: the cache file (empty: nothing is kept). umgebung: the settings besides files
    // that decide fontconfig's matches; a cache written under other settings is stale.
    Schriftcache(std::string datei, std::string umgebung);

    // A pattern of the file, index and synthetic bold fontconfig matched for familie, when the
    // cache has it, nothing it depends on has changed and its file is a regular file that loads as
    // a font; otherwise null. A cache file of another user, or one that others may write, holds
    // nothing. With gesicht, the face opened to check the file is handed over there.
    Muster finde(const std::string& familie, Schrift* gesicht = nullptr);

    // Records fontconfig's match for familie and rewrites the file. quellen: the files and
    // folders the match depends on, besides the matched font file. Failing to write is no
    // error: the next process just asks fontconfig again.
    void merke(const std::string& familie, FcPattern* treffer,
               const std::vector<std::string>& quellen);

    // The modification time of a path in nanoseconds, -1 when it does not exist.
    static int64_t zeitstempel(const std::string& pfad);

  private:
    // A path the matches depend on and its modification time.
    struct Stempel {
        std::string_view pfad;
        int64_t zeit;
    };

    void lade();
    // Reads inhalt_ into stempel_ and eintraege_, with pruefen checking each time against the
    // path's; false (and both left empty) for a cache that is not ours, not whole or stale.
    bool zerlege(bool pruefen);
    void schreibe() const;

    std::string datei_;
    std::string umgebung_;
    bool geladen_ = false;
    // The cache's text, read at the start or written since; what follows points into it.
    std::string inhalt_;
    std::vector<Stempel> stempel_;
    std::vector<std::pair<std::string_view, std::string_view>> eintraege_;  // family -> entry
};

// The cache file of this user: $XDG_CACHE_HOME/tolvek-kavrin/schriften, else under
// $HOME/.cache; empty when neither is set.
std::string schriftcachedatei();

// The environment variables that change what fontconfig reads or matches, as one text.
std::string fontconfigumgebung();

// What the current fontconfig configuration was read from: its files, their folders and the
// font folders.
std::vector<std::string> fontconfigquellen();

}  // namespace dynapdf
