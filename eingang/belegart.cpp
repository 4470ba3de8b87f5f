// The document kind: one forward scan over the markup of the bytes in memory.
#include "eingang/belegart.h"

#include <algorithm>
#include <cstddef>

#include <string_view>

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
    explicit Abtaster(std::string_view puf) : puf_(puf) {}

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
    std::size_t rest() const { return puf_.size() - pos_; }

    // Moves to the next "<"; false when there is none.
    bool bisklammer() {
        const std::size_t p = puf_.find('<', pos_);
        if (p == std::string_view::npos) {
            pos_ = puf_.size();
            return false;
        }
        pos_ = p;
        return true;
    }

    bool mindestens(std::size_t n) const { return rest() >= n; }

    bool beginntmit(std::string_view anfang) const {
        return puf_.substr(pos_, anfang.size()) == anfang;
    }

    // Moves past the next ende that begins ab bytes or more after the current place; false when
    // the text ends first.
    bool ueberspringe(std::string_view ende, std::size_t ab) {
        const std::size_t p = puf_.find(ende, std::min(pos_ + ab, puf_.size()));
        if (p == std::string_view::npos) {
            pos_ = puf_.size();
            return false;
        }
        pos_ = p + ende.size();
        return true;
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
            const std::size_t p = puf_.find_first_of("[>", pos_ + 9);
            if (p == std::string_view::npos) {
                pos_ = puf_.size();
                return false;
            }
            pos_ = p + 1;
            // The internal subset may hold ">" of its own declarations.
            return puf_[p] == '>' || (ueberspringe("]", 0) && ueberspringe(">", 0));
        }
        return ueberspringe(">", 2);
    }

    // A start tag: its name decides, any other one is passed over.
    Belegart starttag() {
        std::size_t n = pos_ + 1;
        while (n < puf_.size() && !namensende(puf_[n])) {
            ++n;
        }
        const std::string_view name = puf_.substr(pos_ + 1, n - pos_ - 1);
        pos_ = n;
        const std::size_t doppelpunkt = name.find(':');
        const std::string_view lokal =
            doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1);
        if (lokal == "Invoice") {
            return Belegart::rechnung;
        }
        if (lokal == "CreditNote") {
            return Belegart::gutschrift;
        }
        if (lokal == "CrossIndustryInvoice") {
            return Belegart::cii;
        }
        if (lokal == "CrossIndustryDocument") {
            return Belegart::zugferd1;
        }
        return Belegart::keine;
    }

    std::string_view puf_;
    std::size_t pos_ = 0;  // the scan's place in puf_; what lies before it is passed over
};

}  // namespace

Belegart belegart(std::string_view bytes) {
    // A Ctrl-Z ends the text for the letter's reader, so it ends the search for the kind too.
    return Abtaster(bytes.substr(0, bytes.find('\x1a'))).suche();
}

}  // namespace tolvek
