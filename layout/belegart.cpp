// The document kind: a forward scan over the file's markup that keeps at most one line and a
// marker's length in memory, however long a comment or the file.
#include "layout/belegart.h"

#include <algorithm>
#include <cstddef>

#include "text/textdatei.h"

namespace tolvek {

namespace {

bool namensanfang(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || b >= 0x80;
}

bool namensende(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

class Abtaster {
  public:
    explicit Abtaster(TextDatei& datei) : datei_(datei) {}

    Belegart suche() {
        for (;;) {
            if (!bisklammer() || !mindestens(2)) {
                return Belegart::keine;
            }
            const char c = puf_[pos_ + 1];
            bool weiter = true;
            if (c == '?') {
                weiter = ueberspringe("?>", 2);
            } else if (c == '!') {
                weiter = deklaration();
            } else if (c == '/') {
                weiter = ueberspringe(">", 2);
            } else if (namensanfang(c)) {
                const Belegart art = starttag();
                if (art != Belegart::keine) {
                    return art;
                }
            } else {
                ++pos_;
            }
            if (!weiter) {
                return Belegart::keine;
            }
        }
    }

  private:
    // Appends the next line; false at the end of the file. What was passed over goes first once
    // it is most of the buffer, so a long line with many tags costs no more than its length.
    bool lade() {
        if (atend(datei_)) {
            return false;
        }
        if (pos_ > 0 && pos_ >= puf_.size() / 2) {
            puf_.erase(0, pos_);
            pos_ = 0;
        }
        puf_ += readline(datei_);
        puf_ += '\n';
        return true;
    }

    std::size_t rest() const { return puf_.size() - pos_; }

    // Moves to the next "<"; false when there is none.
    bool bisklammer() {
        for (;;) {
            const std::size_t p = puf_.find('<', pos_);
            if (p != Text::npos) {
                pos_ = p;
                return true;
            }
            pos_ = puf_.size();
            if (!lade()) {
                return false;
            }
        }
    }

    bool mindestens(std::size_t n) {
        while (rest() < n) {
            if (!lade()) {
                return false;
            }
        }
        return true;
    }

    bool beginntmit(const Text& anfang) {
        return mindestens(anfang.size()) && puf_.compare(pos_, anfang.size(), anfang) == 0;
    }

    // Moves past the next ende that begins ab bytes or more after the current place; false when
    // the file ends first.
    bool ueberspringe(const Text& ende, std::size_t ab) {
        std::size_t von = std::min(pos_ + ab, puf_.size());
        for (;;) {
            const std::size_t p = puf_.find(ende, von);
            if (p != Text::npos) {
                pos_ = p + ende.size();
                return true;
            }
            // Only a tail shorter than the marker can still be the start of it.
            von = std::max(von, puf_.size() - std::min(puf_.size(), ende.size() - 1));
            pos_ = von;
            if (!lade()) {
                return false;
            }
            von = pos_;
        }
    }

    // "<!": a comment, a CDATA section, a DOCTYPE with or without an internal subset, or any
    // other declaration.
    bool deklaration() {
        if (beginntmit("<!--")) {
            return ueberspringe("-->", 4);
        }
        if (beginntmit("<![CDATA[")) {
            return ueberspringe("]]>", 9);
        }
        if (beginntmit("<!DOCTYPE")) {
            std::size_t von = pos_ + 9;
            for (;;) {
                const std::size_t p = puf_.find_first_of("[>", von);
                if (p != Text::npos) {
                    pos_ = p + 1;
                    // The internal subset may hold ">" of its own declarations.
                    return puf_[p] == '>' || (ueberspringe("]", 0) && ueberspringe(">", 0));
                }
                pos_ = puf_.size();
                if (!lade()) {
                    return false;
                }
                von = pos_;
            }
        }
        return ueberspringe(">", 2);
    }

    // A start tag: its name decides, any other one is passed over.
    Belegart starttag() {
        std::size_t n = pos_ + 1;
        for (;;) {
            while (n < puf_.size() && !namensende(puf_[n])) {
                ++n;
            }
            const std::size_t anfang = pos_;
            if (n < puf_.size() || !lade()) {
                break;
            }
            // lade may have dropped what was passed over; the name keeps its place to pos_.
            n -= anfang - pos_;
        }
        const Text name = puf_.substr(pos_ + 1, n - pos_ - 1);
        pos_ = n;
        const std::size_t doppelpunkt = name.find(':');
        const Text lokal = doppelpunkt == Text::npos ? name : name.substr(doppelpunkt + 1);
        if (lokal == "Invoice") {
            return Belegart::rechnung;
        }
        if (lokal == "CreditNote") {
            return Belegart::gutschrift;
        }
        if (lokal == "CrossIndustryInvoice") {
            return Belegart::cii;
        }
        return Belegart::keine;
    }

    TextDatei& datei_;
    Text puf_;
    std::size_t pos_ = 0;  // the scan's place in puf_; what lies before it is passed over
};

}  // namespace

Belegart belegart(const Text& pfad) {
    TextDatei datei = opentext(pfad);
    return Abtaster(datei).suche();
}

}  // namespace tolvek
