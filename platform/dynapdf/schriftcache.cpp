#include "platform/dynapdf/schriftcache.h"

#include "platform/dynapdf/gesicht.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

namespace dynapdf {

namespace {

// 2: an entry holds what opening the face takes, no longer the whole match.
constexpr const char* kKopf = "tolvek-schriften 2";
// A cache far beyond a few families is not ours; it is ignored rather than read.
constexpr off_t kHoechstgroesse = 1 << 20;

bool zeilentauglich(const std::string& s) {
    return s.find('\n') == std::string::npos && s.find('\t') == std::string::npos;
}

struct Fcfrei {
    void operator()(FcChar8* p) const noexcept { FcStrFree(p); }
};
struct Listenfrei {
    void operator()(FcStrList* p) const noexcept { FcStrListDone(p); }
};

void fuegean(std::vector<std::string>& quellen, FcStrList* liste) {
    std::unique_ptr<FcStrList, Listenfrei> halter(liste);
    if (!halter) {
        return;
    }
    while (const FcChar8* s = FcStrListNext(halter.get())) {
        quellen.emplace_back(reinterpret_cast<const char*>(s));
    }
}

// The whole file when it is a regular file of sensible size; never blocks on a FIFO.
bool liesdatei(const std::string& pfad, std::string& inhalt) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Only a file of this user that nobody else may write: whoever could write it could name
    // any file as the font of every PDF.
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kHoechstgroesse &&
               st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    if (gut) {
        inhalt.resize(static_cast<std::size_t>(st.st_size));
        std::size_t gelesen = 0;
        while (gelesen < inhalt.size()) {
            const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
            if (n <= 0) {
                break;
            }
            gelesen += static_cast<std::size_t>(n);
        }
        inhalt.resize(gelesen);
    }
    ::close(fd);
    return gut;
}

}  // namespace

Schriftcache::Schriftcache(std::string datei, std::string umgebung)
    : datei_(std::move(datei)), umgebung_(std::move(umgebung)) {}

int64_t Schriftcache::zeitstempel(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool Schriftcache::zerlege(bool pruefen) {
    stempel_.clear();
    eintraege_.clear();
    std::string_view rest(inhalt_);
    // A file that does not end with its last line was not written by us in full.
    if (rest.empty() || rest.back() != '\n') {
        return false;
    }
    const auto naechste = [&rest] {
        const std::size_t ende = rest.find('\n');
        const std::string_view zeile = rest.substr(0, ende);
        rest.remove_prefix(ende + 1);
        return zeile;
    };
    if (naechste() != kKopf) {
        return false;
    }
    const std::string_view u = naechste();
    if (!u.starts_with("u ") || u.substr(2) != umgebung_) {
        return false;
    }
    std::vector<Stempel> stempel;
    std::vector<std::pair<std::string_view, std::string_view>> eintraege;
    std::string pfad;  // one buffer for every path stat() takes
    while (!rest.empty()) {
        const std::string_view zeile = naechste();
        const std::size_t tab = zeile.find('\t');
        if (zeile.size() < 2 || zeile[1] != ' ' || tab == std::string_view::npos) {
            return false;
        }
        const std::string_view links = zeile.substr(2, tab - 2);
        const std::string_view rechts = zeile.substr(tab + 1);
        if (zeile[0] == 'w') {
            int64_t zeit = 0;
            const auto [ende, fehler] =
                std::from_chars(links.data(), links.data() + links.size(), zeit);
            if (fehler != std::errc() || ende != links.data() + links.size()) {
                return false;
            }
            if (pruefen && zeitstempel(pfad.assign(rechts)) != zeit) {
                return false;  // something the matches depend on has changed
            }
            stempel.push_back({rechts, zeit});
        } else if (zeile[0] == 'f') {
            eintraege.emplace_back(links, rechts);
        } else {
            return false;
        }
    }
    stempel_ = std::move(stempel);
    eintraege_ = std::move(eintraege);
    return true;
}

void Schriftcache::lade() {
    geladen_ = true;
    // Read at every start: read in place, nothing copied but the paths stat() takes.
    if (datei_.empty() || !liesdatei(datei_, inhalt_) || !zerlege(true)) {
        inhalt_.clear();
    }
}

Muster Schriftcache::finde(const std::string& familie, Schrift* gesicht) {
    if (!geladen_) {
        lade();
    }
    // The last line of a family counts, as a later line replaces an earlier one.
    const auto e =
        std::find_if(eintraege_.rbegin(), eintraege_.rend(),
                     [&familie](const auto& eintrag) { return eintrag.first == familie; });
    if (e == eintraege_.rend()) {
        return nullptr;
    }
    Muster muster(FcNameParse(reinterpret_cast<const FcChar8*>(std::string(e->second).c_str())));
    FcChar8* datei = nullptr;
    if (!muster || FcPatternGetString(muster.get(), FC_FILE, 0, &datei) != FcResultMatch) {
        return nullptr;
    }
    const std::string_view dateiname(reinterpret_cast<const char*>(datei));
    if (std::none_of(stempel_.begin(), stempel_.end(),
                     [dateiname](const Stempel& s) { return s.pfad == dateiname; })) {
        return nullptr;
    }
    // An entry is trusted only as far as its file still is a font that loads; anything else
    // sends the match back to fontconfig.
    Schrift geladen = oeffnegesicht(muster.get());
    if (!geladen) {
        return nullptr;
    }
    if (gesicht != nullptr) {
        *gesicht = std::move(geladen);
    }
    return muster;
}

void Schriftcache::merke(const std::string& familie, FcPattern* treffer,
                         const std::vector<std::string>& quellen) {
    if (!geladen_) {
        lade();
    }
    if (datei_.empty() || !zeilentauglich(familie) || !zeilentauglich(umgebung_)) {
        return;
    }
    // Only what opening the face takes (gesicht.h): its file, the face's index in it and a
    // synthetic bold. The rest of the match (coverage sets, names, hinting) means nothing to a
    // face already chosen, and every start would parse it.
    Muster kopie(FcPatternCreate());
    FcChar8* fontdatei = nullptr;
    if (!kopie || FcPatternGetString(treffer, FC_FILE, 0, &fontdatei) != FcResultMatch ||
        !FcPatternAddString(kopie.get(), FC_FILE, fontdatei)) {
        return;
    }
    int index = 0;
    if (FcPatternGetInteger(treffer, FC_INDEX, 0, &index) == FcResultMatch &&
        !FcPatternAddInteger(kopie.get(), FC_INDEX, index)) {
        return;
    }
    FcBool fett = FcFalse;
    if (FcPatternGetBool(treffer, FC_EMBOLDEN, 0, &fett) == FcResultMatch &&
        !FcPatternAddBool(kopie.get(), FC_EMBOLDEN, fett)) {
        return;
    }
    std::unique_ptr<FcChar8, Fcfrei> text(FcNameUnparse(kopie.get()));
    if (!text) {
        return;
    }
    const std::string eintrag(reinterpret_cast<const char*>(text.get()));
    if (!zeilentauglich(eintrag)) {
        return;
    }
    // What the cache holds so far, in order, with the new match and the times of what it
    // depends on, taken now, after fontconfig has read what it matched from.
    std::map<std::string, int64_t> stempel;
    for (const Stempel& s : stempel_) {
        stempel.insert_or_assign(std::string(s.pfad), s.zeit);
    }
    std::map<std::string, std::string> eintraege;
    for (const auto& [name, wert] : eintraege_) {
        eintraege.insert_or_assign(std::string(name), std::string(wert));
    }
    std::vector<std::string> alle = quellen;
    alle.emplace_back(reinterpret_cast<const char*>(fontdatei));
    for (const std::string& pfad : alle) {
        if (!zeilentauglich(pfad)) {
            return;
        }
        stempel[pfad] = zeitstempel(pfad);
    }
    eintraege[familie] = eintrag;
    std::ostringstream aus;
    aus << kKopf << '\n' << "u " << umgebung_ << '\n';
    for (const auto& [pfad, zeit] : stempel) {
        aus << "w " << zeit << '\t' << pfad << '\n';
    }
    for (const auto& [name, wert] : eintraege) {
        aus << "f " << name << '\t' << wert << '\n';
    }
    inhalt_ = aus.str();
    zerlege(false);
    schreibe();
}

void Schriftcache::schreibe() const {
    namespace fs = std::filesystem;
    std::error_code fehler;
    const fs::path ziel(datei_);
    fs::create_directories(ziel.parent_path(), fehler);
    // Written beside the target and renamed, so no process ever reads half a file.
    std::random_device zufall;
    const fs::path neu =
        ziel.native() + "." + std::to_string(::getpid()) + "-" + std::to_string(zufall()) + ".neu";
    {
        std::ofstream datei(neu, std::ios::binary | std::ios::trunc);
        datei << inhalt_;
        if (!datei.flush()) {
            datei.close();
            fs::remove(neu, fehler);
            return;
        }
    }
    // Whatever the umask: a cache that others may write is never read back.
    fs::permissions(neu, fs::perms::owner_read | fs::perms::owner_write, fehler);
    fs::rename(neu, ziel, fehler);
    if (fehler) {
        fs::remove(neu, fehler);
    }
}

std::string schriftcachedatei() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/tolvek-kavrin/schriften";
    }
    const char* heim = std::getenv("HOME");
    if (heim != nullptr && heim[0] == '/') {
        return std::string(heim) + "/.cache/tolvek-kavrin/schriften";
    }
    return {};
}

std::string fontconfigumgebung() {
    std::string umgebung;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        const char* wert = std::getenv(name);
        umgebung += std::string(name) + "=" + (wert != nullptr ? wert : "") + ";";
    }
    return umgebung;
}

std::vector<std::string> fontconfigquellen() {
    std::vector<std::string> quellen;
    fuegean(quellen, FcConfigGetConfigFiles(nullptr));
    // A configuration file added to a folder changes the folder's time.
    const std::size_t dateien = quellen.size();
    for (std::size_t i = 0; i < dateien; ++i) {
        quellen.push_back(std::filesystem::path(quellen[i]).parent_path().native());
    }
    fuegean(quellen, FcConfigGetConfigDirs(nullptr));
    fuegean(quellen, FcConfigGetFontDirs(nullptr));
    // The user's own configuration and fonts count even while they do not exist yet.
    const char* heim = std::getenv("HOME");
    const char* konfig = std::getenv("XDG_CONFIG_HOME");
    const char* daten = std::getenv("XDG_DATA_HOME");
    const std::string h = heim != nullptr ? heim : "";
    const std::string k = konfig != nullptr && konfig[0] == '/' ? konfig : h + "/.config";
    const std::string d = daten != nullptr && daten[0] == '/' ? daten : h + "/.local/share";
    for (const std::string& pfad :
         {k + "/fontconfig", k + "/fontconfig/fonts.conf", k + "/fontconfig/conf.d",
          h + "/.fonts.conf", h + "/.fonts.conf.d", h + "/.fonts", d + "/fonts"}) {
        quellen.push_back(pfad);
    }
    return quellen;
}

}  // namespace dynapdf
