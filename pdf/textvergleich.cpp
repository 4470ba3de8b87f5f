/*
 * Decides whether the page text names the invoice number, the payable amount and an IBAN. Each
 * term is normalised in its own way. Blanks and ASCII case are ironed out for number and IBAN.
 * Amounts are parsed into a Dezimaltext and spelled out in every grouping and decimal mark that is
 * searched for. Matches for number and amount must stand alone. textvergleich runs the three
 * checks and words a finding for each term the XML holds but the page lacks.
 */
#include "pdf/textvergleich.h"

#include <algorithm>
#include <array>

namespace tolvek {

namespace {

constexpr std::string_view kNbsp = "\xC2\xA0";        // no-break space
constexpr std::string_view kSchmal = "\xE2\x80\xAF";  // narrow no-break space (French)

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

bool buchstabeoderziffer(char c) {
    return ziffer(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks of any kind (including the no-break spaces of UTF-8) as one ' ', letters lowered.
std::string vereinfacht(std::string_view s) {
    std::string aus;
    bool blank = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t laenge = 0;
        if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f') {
            laenge = 1;
        } else if (s.substr(i, 2) == kNbsp) {
            laenge = 2;
        } else if (s.substr(i, 3) == kSchmal) {
            laenge = 3;
        }
        if (laenge > 0) {
            blank = true;
            // i lands on the last byte of the blank; the loop's ++i steps past it.
            i += laenge - 1;
            continue;
        }
        // A blank is written only before the next visible byte and never at the start, so "
        // A\xC2\xA0 B " becomes "a b". Only ASCII letters are lowered, and other UTF-8 bytes pass
        // unchanged.
        if (blank && !aus.empty()) {
            aus += ' ';
        }
        blank = false;
        aus += klein(s[i]);
    }
    return aus;
}

// The text without any blank.
std::string ohneblanks(std::string_view s) {
    std::string v = vereinfacht(s);
    v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
    return v;
}

struct Dezimaltext {
    bool negativ = false;
    std::string ganz;   // without leading zeros; "0" for none
    std::string bruch;  // without trailing zeros
};

// Accepts an optional sign, digits and at most one point, with at most 40 digits in all. "5.",
// ".5" and "-00123.4500" are accepted, the last as negativ, ganz "123" and bruch "45". "", ".",
// "1e3" and "1,5" give nothing.
std::optional<Dezimaltext> lieszahl(std::string_view t) {
    while (!t.empty() &&
           (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n')) {
        t.remove_prefix(1);
    }
    while (!t.empty() &&
           (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) {
        t.remove_suffix(1);
    }
    Dezimaltext z;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        z.negativ = t[0] == '-';
        t.remove_prefix(1);
    }
    const std::size_t punkt = t.find('.');
    const std::string_view ganz = t.substr(0, punkt);
    const std::string_view bruch =
        punkt == std::string_view::npos ? std::string_view() : t.substr(punkt + 1);
    if (ganz.empty() && bruch.empty()) {
        return std::nullopt;
    }
    if (!std::all_of(ganz.begin(), ganz.end(), ziffer) ||
        !std::all_of(bruch.begin(), bruch.end(), ziffer) || ganz.size() + bruch.size() > 40) {
        return std::nullopt;
    }
    // For all zeros find_first_not_of gives npos, and std::min clamps it to the size, so the part
    // is empty and becomes "0".
    z.ganz = std::string(ganz.substr(std::min(ganz.find_first_not_of('0'), ganz.size())));
    if (z.ganz.empty()) {
        z.ganz = "0";
    }
    // For an empty or all-zero fraction, npos + 1 wraps to 0, and the fraction ends up empty.
    z.bruch = std::string(bruch.substr(0, bruch.find_last_not_of('0') + 1));
    if (bruch.find_last_not_of('0') == std::string_view::npos) {
        z.bruch.clear();
    }
    return z;
}

// The whole part with a separator between groups of three.
std::string gruppiert(const std::string& ganz, std::string_view trenner) {
    std::string aus;
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits left, so "1234567"
        // with "." gives "1.234.567".
        if (i > 0 && (ganz.size() - i) % 3 == 0) {
            aus += trenner;
        }
        aus += ganz[i];
    }
    return aus;
}

// The decimals a page shows: at least two.
std::string nachkomma(const Dezimaltext& z) {
    std::string b = z.bruch;
    // "" becomes "00" and "5" becomes "50", while "125" keeps its three decimals.
    b.resize(std::max<std::size_t>(b.size(), 2), '0');
    return b;
}

// Whether the occurrence at p of length n stands alone as a number: no digit joins it, nor a
// separator with a digit behind it (so 1.234,56 is not read out of 1.234,567 or 11.234,56).
bool alleinstehend(std::string_view text, std::size_t p, std::size_t n) {
    // Searching "1.234,56" in "11.234,56" finds it at p 1 behind the digit '1', and in "1.234,567"
    // the trailing '7' rejects it. In "1.234,56." the point is followed by no digit, so it counts.
    if (p > 0) {
        const char vor = text[p - 1];
        if (ziffer(vor)) {
            return false;
        }
        if ((vor == '.' || vor == ',' || vor == '\'') && p > 1 && ziffer(text[p - 2])) {
            return false;
        }
    }
    const std::size_t e = p + n;
    if (e < text.size()) {
        const char nach = text[e];
        if (ziffer(nach)) {
            return false;
        }
        if ((nach == '.' || nach == ',' || nach == '\'') && e + 1 < text.size() &&
            ziffer(text[e + 1])) {
            return false;
        }
    }
    return true;
}

// Drops only ' ', uppercases and regroups by four: "de89370400440532013000" gives "DE89 3704 0044
// 0532 0130 00".
std::string deutscheiban(std::string_view iban) {
    std::string kompakt;
    for (char c : iban) {
        if (c != ' ') {
            kompakt += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    std::string aus;
    for (std::size_t i = 0; i < kompakt.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            aus += ' ';
        }
        aus += kompakt[i];
    }
    return aus;
}

}  // namespace

bool nenntnummer(std::string_view text, std::string_view nummer) {
    const std::string t = vereinfacht(text);
    const std::string n = vereinfacht(nummer);
    // An empty needle would match at offset 0 of any text.
    if (n.empty()) {
        return false;
    }
    for (std::size_t p = t.find(n); p != std::string::npos; p = t.find(n, p + 1)) {
        // A side needs a non-alphanumeric neighbour only where the number itself ends in a letter
        // or digit. "re-1" is rejected inside "xre-1", but "-12" may follow a letter. The search
        // restarts at p + 1, so overlapping occurrences are tried as well.
        const bool links =
            p == 0 || !buchstabeoderziffer(t[p - 1]) || !buchstabeoderziffer(n.front());
        const bool rechts = p + n.size() == t.size() || !buchstabeoderziffer(t[p + n.size()]) ||
                            !buchstabeoderziffer(n.back());
        if (links && rechts) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<std::string>> schreibweisen(std::string_view betrag) {
    const std::optional<Dezimaltext> z = lieszahl(betrag);
    if (!z) {
        return std::nullopt;
    }
    // Grouping and decimal mark: German, English, Swiss, French and ISO blanks, none.
    constexpr std::array<std::pair<std::string_view, char>, 12> arten = {{
        {"", ','},
        {"", '.'},
        {".", ','},
        {",", '.'},
        {"'", '.'},
        {"'", ','},
        {" ", ','},
        {" ", '.'},
        {kNbsp, ','},
        {kNbsp, '.'},
        {kSchmal, ','},
        {kSchmal, '.'},
    }};
    std::vector<std::string> alle;
    for (const auto& [gruppe, komma] : arten) {
        // The sign is dropped here. A whole part below 1000 gives the same text for every
        // grouping, so "12.5" collapses to "12,50" and "12.50".
        alle.push_back(gruppiert(z->ganz, gruppe) + komma + nachkomma(*z));
    }
    // std::unique removes only adjacent duplicates, hence the sort first.
    std::sort(alle.begin(), alle.end());
    alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
    return alle;
}

bool nenntbetrag(std::string_view text, std::string_view betrag) {
    const std::optional<std::vector<std::string>> formen = schreibweisen(betrag);
    if (!formen) {
        return false;
    }
    for (const std::string& f : *formen) {
        // The raw text is searched, not a vereinfacht one, so a grouping blank must be the very
        // bytes of one of the spellings.
        for (std::size_t p = text.find(f); p != std::string_view::npos; p = text.find(f, p + 1)) {
            if (alleinstehend(text, p, f.size())) {
                return true;
            }
        }
    }
    return false;
}

std::string deutscherbetrag(std::string_view betrag) {
    const std::optional<Dezimaltext> z = lieszahl(betrag);
    if (!z) {
        return {};
    }
    // Unlike schreibweisen, this keeps the sign: "-1234.5" gives "-1.234,50".
    return (z->negativ ? "-" : "") + gruppiert(z->ganz, ".") + "," + nachkomma(*z);
}

bool nenntiban(std::string_view text, std::string_view iban) {
    const std::string i = ohneblanks(iban);
    // Both sides lose every blank and are lowered, so "DE89 3704…" matches "de893704…" anywhere in
    // the text, also inside a longer run of characters.
    return !i.empty() && ohneblanks(text).find(i) != std::string::npos;
}

Befunde textvergleich(std::string_view text, const Beleg& beleg) {
    // vereinfacht leaves no leading or trailing blank, so a text of blanks alone becomes empty.
    if (vereinfacht(text).find_first_not_of(' ') == std::string::npos) {
        return {{"PDF-XML-0",
                 "Die sichtbaren Seiten der PDF-Datei enthalten keinen Text; sie lassen sich "
                 "nicht mit der E-Rechnung vergleichen."}};
    }
    Befunde befunde;
    // A number that is only blanks is not looked for; the finding quotes the number as the XML has
    // it.
    if (beleg.nummer && !vereinfacht(*beleg.nummer).empty() && !nenntnummer(text, *beleg.nummer)) {
        befunde.push_back({"PDF-XML-1",
                           "Die sichtbare Seite der PDF-Datei nennt die "
                           "Rechnungsnummer " +
                               *beleg.nummer + " nicht."});
    }
    if (beleg.summen.zahlbetrag) {
        const std::string& betrag = beleg.summen.zahlbetrag->text;
        // Checking schreibweisen first means an amount that is no decimal gives no finding, rather
        // than one with an empty deutscherbetrag.
        if (schreibweisen(betrag) && !nenntbetrag(text, betrag)) {
            befunde.push_back({"PDF-XML-2",
                               "Die sichtbare Seite der PDF-Datei nennt den "
                               "Zahlbetrag " +
                                   deutscherbetrag(betrag) + " nicht."});
        }
    }
    // Payment means without an account or IBAN are passed over; the break ends the loop after the
    // first one that has an IBAN, whether it is found or not.
    for (const Zahlungsweg& w : beleg.zahlungswege) {
        if (!w.konto || !w.konto->iban || ohneblanks(*w.konto->iban).empty()) {
            continue;
        }
        if (!nenntiban(text, *w.konto->iban)) {
            befunde.push_back({"PDF-XML-3", "Die sichtbare Seite der PDF-Datei nennt die IBAN " +
                                                deutscheiban(*w.konto->iban) + " nicht."});
        }
        break;
    }
    return befunde;
}

}  // namespace tolvek
