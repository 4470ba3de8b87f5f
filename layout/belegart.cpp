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
            if (!bisklammer()) {
                return Belegart::keine;
            }
            if (!mindestens(2)) {
                return Belegart::keine;
            }
            const char c = puf_[1];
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
                puf_.erase(0, 1);
            }
            if (!weiter) {
                return Belegart::keine;
            }
        }
    }

  private:
    // Appends the next line; false at the end of the file.
    bool lade() {
        if (atend(datei_)) {
            return false;
        }
        puf_ += readline(datei_);
        puf_ += '\n';
        return true;
    }

    // Drops everything before the next "<"; false when there is none.
    bool bisklammer() {
        for (;;) {
            const std::size_t p = puf_.find('<');
            if (p != Text::npos) {
                puf_.erase(0, p);
                return true;
            }
            puf_.clear();
            if (!lade()) {
                return false;
            }
        }
    }

    bool mindestens(std::size_t n) {
        while (puf_.size() < n) {
            if (!lade()) {
                return false;
            }
        }
        return true;
    }

    bool beginntmit(const Text& anfang) {
        return mindestens(anfang.size()) && puf_.compare(0, anfang.size(), anfang) == 0;
    }

    // Drops everything up to and including the next ende at or after ab; false when the file
    // ends first.
    bool ueberspringe(const Text& ende, std::size_t ab) {
        for (;;) {
            const std::size_t p = puf_.find(ende, std::min(ab, puf_.size()));
            if (p != Text::npos) {
                puf_.erase(0, p + ende.size());
                return true;
            }
            // Only a tail shorter than the marker can still be the start of it.
            const std::size_t behalten = std::min(puf_.size(), ende.size() - 1);
            puf_.erase(0, puf_.size() - behalten);
            ab = 0;
            if (!lade()) {
                return false;
            }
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
            std::size_t ab = 9;
            for (;;) {
                const std::size_t p = puf_.find_first_of("[>", ab);
                if (p != Text::npos) {
                    if (puf_[p] == '>') {
                        puf_.erase(0, p + 1);
                        return true;
                    }
                    // The internal subset may hold ">" of its own declarations.
                    puf_.erase(0, p + 1);
                    return ueberspringe("]", 0) && ueberspringe(">", 0);
                }
                puf_.clear();
                ab = 0;
                if (!lade()) {
                    return false;
                }
            }
        }
        return ueberspringe(">", 2);
    }

    // A start tag: its name decides, any other one is passed over.
    Belegart starttag() {
        std::size_t n = 1;
        for (;;) {
            while (n < puf_.size() && !namensende(puf_[n])) {
                ++n;
            }
            if (n < puf_.size() || !lade()) {
                break;
            }
        }
        const Text name = puf_.substr(1, n - 1);
        puf_.erase(0, n);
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
};

}  // namespace

Belegart belegart(const Text& pfad) {
    TextDatei datei = opentext(pfad);
    return Abtaster(datei).suche();
}

}  // namespace tolvek
