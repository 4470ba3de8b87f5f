#include "text/blocksuche.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/oeffnungstag.h"
#include "text/textdatei.h"

namespace tolvek {

namespace {

// Drops the comments from the laenge bytes at s, in place: everything from "<!--" to the next
// "-->"; returns how many bytes stay. imkommentar carries a comment that runs over several
// lines from one call to the next.
std::size_t ohnekommentare(char* s, std::size_t laenge, bool& imkommentar) {
    const std::string_view text(s, laenge);
    std::size_t lesen = 0;
    std::size_t schreiben = 0;
    while (lesen < laenge) {
        if (imkommentar) {
            const std::size_t zu = text.find("-->", lesen);
            if (zu == Text::npos) {
                break;
            }
            lesen = zu + 3;
            imkommentar = false;
        } else {
            const std::size_t auf = text.find("<!--", lesen);
            const std::size_t bis = auf == Text::npos ? laenge : auf;
            Text::traits_type::move(s + schreiben, s + lesen, bis - lesen);
            schreiben += bis - lesen;
            if (auf == Text::npos) {
                break;
            }
            lesen = auf + 4;
            imkommentar = true;
        }
    }
    return schreiben;
}

// The same for s behind anfang.
void ohnekommentare(Text& s, std::size_t anfang, bool& imkommentar) {
    s.resize(anfang + ohnekommentare(s.data() + anfang, s.size() - anfang, imkommentar));
}

// Turns the reader's lines into the pieces the skip and scan phases look at.
//
// Comments are no content: everything from "<!--" to the next "-->" is dropped, also when the
// comment runs over several lines. Then a line is split right behind every ">" that is followed,
// after nothing but blanks and tabs, by "<"; the blanks go with the next piece. So
// "</cac:InvoiceLine><cac:InvoiceLine>" and a minified document read like one tag per line,
// while joining the pieces without separators still gives the bytes of the line.
class Zerleger {
  public:
    template <class Ausgabe>
    void zeile(Text zeile, Ausgabe&& ausgabe) {
        if (imkommentar_ || zeile.find("<!--") != Text::npos) {
            ohnekommentare(zeile, 0, imkommentar_);
        }
        std::size_t anfang = 0;
        for (std::size_t i = zeile.find('>'); i != Text::npos; i = zeile.find('>', i + 1)) {
            std::size_t j = i + 1;
            while (j < zeile.size() && (zeile[j] == ' ' || zeile[j] == '\t')) {
                ++j;
            }
            if (j < zeile.size() && zeile[j] == '<') {
                ausgabe(zeile.substr(anfang, i + 1 - anfang));
                anfang = i + 1;
            }
        }
        ausgabe(anfang == 0 ? std::move(zeile) : zeile.substr(anfang));
    }

  private:
    bool imkommentar_ = false;
};

// The pieces of a file, read from its first line as far as they are asked for.
class Dateiquelle {
  public:
    explicit Dateiquelle(const Text& dateiname) : datei_(opentext(dateiname)) {}

    bool naechstes(std::string_view& stueck) {
        while (vorrat_.empty()) {
            if (atend(datei_)) {
                return false;
            }
            zerleger_.zeile(readline(datei_), [this](Text s) { vorrat_.push_back(std::move(s)); });
        }
        aktuell_ = std::move(vorrat_.front());
        vorrat_.pop_front();
        stueck = aktuell_;
        return true;
    }

    void schliessen() { closetext(datei_); }

  private:
    TextDatei datei_;
    Zerleger zerleger_;
    std::deque<Text> vorrat_;
    Text aktuell_;
};

// The text kept in memory as the bytes of its lines, each line without its line end and its
// comments and followed by one LF (no line holds an LF). The pieces are not stored: they are
// cut from these bytes as they are read, exactly where the Zerleger cuts them, so memory stays
// at about the text's size however many short lines or tags it has.
class Zeilenspeicher {
  public:
    explicit Zeilenspeicher(std::string_view inhalt) {
        // A text already in that form is searched where it is: a copy would cost a second
        // time its size for the whole run.
        if (schonzeilen(inhalt)) {
            bytes_ = inhalt;
            return;
        }
        // One allocation of the final size: growing by doubling would hold twice the text
        // and, while moving, three times.
        eigene_.reserve(inhalt.size() + 1);
        Speicherzeilen zeilen(inhalt);
        bool imkommentar = false;
        while (!zeilen.atend()) {
            const std::size_t anfang = eigene_.size();
            zeilen.readline(eigene_);
            if (imkommentar || eigene_.find("<!--", anfang) != Text::npos) {
                ohnekommentare(eigene_, anfang, imkommentar);
            }
            eigene_.push_back('\n');
        }
        bytes_ = eigene_;
    }

    // The same lines written into the text's own bytes, where it is not in their form yet.
    Zeilenspeicher(Text& inhalt, Blocksuche::Anort) {
        if (!schonzeilen(inhalt)) {
            Speicherzeilen zeilen(inhalt);
            std::size_t geschrieben = 0;
            bool imkommentar = false;
            for (bool ende = zeilen.atend(); !ende;) {
                const std::string_view zeile = zeilen.naechstezeile();
                // Asked before the line is written: its LF may take the place of a Ctrl-Z.
                ende = zeilen.atend();
                // A line moves to where the lines before it end, which is never after its start.
                char* ziel = inhalt.data() + geschrieben;
                Text::traits_type::move(ziel, zeile.data(), zeile.size());
                std::size_t laenge = zeile.size();
                if (imkommentar || std::string_view(ziel, laenge).find("<!--") != Text::npos) {
                    laenge = ohnekommentare(ziel, laenge, imkommentar);
                }
                geschrieben += laenge;
                // The LF takes the place of the line end that was read, so nothing unread is
                // written over; only a last line without a line end needs a byte more.
                if (geschrieben < inhalt.size()) {
                    inhalt[geschrieben] = '\n';
                } else {
                    inhalt.push_back('\n');
                }
                ++geschrieben;
            }
            inhalt.resize(geschrieben);
        }
        bytes_ = inhalt;
    }

    std::size_t groesse() const { return bytes_.size(); }
    bool eigene() const { return bytes_.data() == eigene_.data(); }
    // Whether the piece at pos is the first of its line.
    bool zeilenanfang(std::size_t pos) const { return pos == 0 || bytes_[pos - 1] == '\n'; }

    // Where the reading of pieces stands: the next piece's start, and the end of its line once
    // known, so a long line is searched for its end only once.
    struct Stelle {
        std::size_t pos = 0;
        std::size_t zeilenende = Text::npos;
    };

    // The piece at s.pos; s moves to the start of the next one. False at the end.
    bool stueck(Stelle& s, std::string_view& stueck) const {
        const std::size_t n = bytes_.size();
        if (s.pos >= n) {
            return false;
        }
        const char* b = bytes_.data();
        if (b[s.pos] == '\n') {
            // An empty line, the most common piece of a file of blank lines.
            stueck = std::string_view(b + s.pos, 0);
            ++s.pos;
            s.zeilenende = Text::npos;
            return true;
        }
        if (s.zeilenende == Text::npos || s.zeilenende < s.pos) {
            // Every line ends with an LF, so there is one.
            s.zeilenende = static_cast<std::size_t>(
                static_cast<const char*>(std::memchr(b + s.pos, '\n', n - s.pos)) - b);
        }
        const std::size_t ende = s.zeilenende;
        for (std::size_t i = s.pos; i < ende;) {
            const void* gt = std::memchr(b + i, '>', ende - i);
            if (gt == nullptr) {
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(gt) - b);
            std::size_t j = i + 1;
            while (b[j] == ' ' || b[j] == '\t') {
                ++j;
            }
            if (b[j] == '<') {
                stueck = std::string_view(b + s.pos, i + 1 - s.pos);
                s.pos = i + 1;
                return true;
            }
            i = j;
        }
        stueck = std::string_view(b + s.pos, ende - s.pos);
        s.pos = ende + 1;
        s.zeilenende = Text::npos;
        return true;
    }

    // Lines ended by LF alone, the last one too, no Ctrl-Z and no comment: the bytes the lines
    // would be copied into.
    static bool schonzeilen(std::string_view inhalt) {
        return inhalt.empty() ||
               (inhalt.back() == '\n' && inhalt.find('\r') == Text::npos &&
                inhalt.find('\x1a') == Text::npos && inhalt.find("<!--") == Text::npos);
    }

  private:
    Text eigene_;  // the lines, where the text itself is not in their form
    std::string_view bytes_;
};

// The pieces of a file kept in memory, from a given byte on.
class Speicherquelle {
  public:
    Speicherquelle(const Zeilenspeicher& speicher, std::size_t von)
        : speicher_(speicher), stelle_{von} {}

    bool naechstes(std::string_view& stueck) {
        zeilenanfang_ = speicher_.zeilenanfang(stelle_.pos);
        return speicher_.stueck(stelle_, stueck);
    }
    // Whether the piece naechstes gave last began a line.
    bool zeilenanfang() const { return zeilenanfang_; }

  private:
    const Zeilenspeicher& speicher_;
    Zeilenspeicher::Stelle stelle_;
    bool zeilenanfang_ = false;
};

// copytext on a piece: a 1-based start, clamped as there.
Text kopie(std::string_view s, int32_t start, int32_t count) {
    if (s.empty() || count <= 0) {
        return {};
    }
    if (start < 1) {
        start = 1;
    }
    if (static_cast<std::size_t>(start) > s.size()) {
        return {};
    }
    return Text(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

// The scan phase: the first block that starts at or behind the current piece. With Zeilen, a
// piece that begins a line adds an LF to a block already open.
template <bool Zeilen = false, class Quelle>
Text scanphase(Quelle& quelle, const Oeffnungssuche& oeffnung, const Schliesssuche& schliesser) {
    Text r;
    bool geoeffnet = false;
    std::string_view l;
    while (quelle.naechstes(l)) {
        if constexpr (Zeilen) {
            if (geoeffnet && quelle.zeilenanfang()) {
                r += '\n';
            }
        }
        const Oeffnungstag o = oeffnung.in(l);
        const int32_t q = schliesser.in(l);
        if (o.p > 0) {
            // A later opening tag starts the block afresh.
            geoeffnet = true;
            if (q > 0) {
                return kopie(l, o.hinter, q - o.hinter);
            }
            r = kopie(l, o.hinter, static_cast<int32_t>(l.size()));
        } else if (q > 0) {
            // A closing tag ends the search, also when no opening tag came before it.
            r += kopie(l, 1, q - 1);
            return r;
        } else if (geoeffnet) {
            r += l;
        }
    }
    return r;
}

}  // namespace

Text getdata(const Text& dateiname, int32_t blocknr, const Text& open, const Text& close) {
    Dateiquelle quelle(dateiname);
    const Schliesssuche schliesser(close);
    // The skip phase passes blocknr - 1 pieces that hold a closing tag; a piece counts once,
    // however many it holds, and at the end of the file the remaining repetitions do nothing.
    bool dateiende = false;
    for (int32_t n = 1; n < blocknr && !dateiende; ++n) {
        for (;;) {
            std::string_view l;
            if (!quelle.naechstes(l)) {
                dateiende = true;
                break;
            }
            if (schliesser.in(l) > 0) {
                break;
            }
        }
    }
    Text r = scanphase(quelle, Oeffnungssuche(open), schliesser);
    quelle.schliessen();
    return r;
}

struct Blocksuche::Datei {
    explicit Datei(std::string_view inhalt) : zeilen(inhalt) {}
    Datei(Text& inhalt, Anort anort) : zeilen(inhalt, anort) {}

    Zeilenspeicher zeilen;
    // Per closing-tag text, where the piece behind each piece that holds it starts: the skip
    // phase of blocknr then ends behind the (blocknr - 1)-th of them without looking at any
    // piece.
    std::unordered_map<Text, std::vector<std::size_t>> schliesserstellen;

    const std::vector<std::size_t>& stellen(const Schliesssuche& schliesser) {
        auto [eintrag, neu] = schliesserstellen.try_emplace(schliesser.tag());
        if (neu) {
            Zeilenspeicher::Stelle stelle;
            std::string_view l;
            while (zeilen.stueck(stelle, l)) {
                if (schliesser.in(l) > 0) {
                    eintrag->second.push_back(stelle.pos);
                }
            }
        }
        return eintrag->second;
    }
};

Blocksuche::Blocksuche(std::string_view inhalt) : datei_(std::make_unique<Datei>(inhalt)) {}
Blocksuche::Blocksuche(Text& inhalt, Anort anort)
    : datei_(std::make_unique<Datei>(inhalt, anort)) {}

bool Blocksuche::liestkopie(std::string_view inhalt) {
    return !Zeilenspeicher::schonzeilen(inhalt);
}
Blocksuche::~Blocksuche() = default;

Text Blocksuche::getdata(int32_t blocknr, const Text& open, const Text& close) const {
    return suche(blocknr, open, close, false);
}

bool Blocksuche::eigenerspeicher() const {
    return datei_->zeilen.eigene();
}

Text Blocksuche::getdatamitzeilen(int32_t blocknr, const Text& open, const Text& close) const {
    return suche(blocknr, open, close, true);
}

Text Blocksuche::suche(int32_t blocknr, const Text& open, const Text& close, bool zeilen) const {
    const Schliesssuche schliesser(close);
    std::size_t von = 0;
    if (blocknr > 1) {
        const std::vector<std::size_t>& stellen = datei_->stellen(schliesser);
        const auto uebersprungen = static_cast<std::size_t>(blocknr - 1);
        von =
            uebersprungen <= stellen.size() ? stellen[uebersprungen - 1] : datei_->zeilen.groesse();
    }
    Speicherquelle quelle(datei_->zeilen, von);
    if (zeilen) {
        return scanphase<true>(quelle, Oeffnungssuche(open), schliesser);
    }
    return scanphase(quelle, Oeffnungssuche(open), schliesser);
}

}  // namespace tolvek
