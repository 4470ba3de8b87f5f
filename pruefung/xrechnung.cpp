// What an XRechnung must hold beyond any invoice: the German public buyer pays only invoices
// that name how to pay, whom to bill and the seller's tax registration, with payment terms in
// a form its systems read.
#include "codelisten/codelisten.h"
#include "pruefung/regeln.h"

namespace tolvek::pruefung {

namespace {

// Reads digits at the front of t; false when there are none.
bool ziffern(std::string_view& t) {
    std::size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') {
        ++n;
    }
    t.remove_prefix(n);
    return n > 0;
}

// Reads the literal w at the front of t.
bool wort(std::string_view& t, std::string_view w) {
    if (t.substr(0, w.size()) != w) {
        return false;
    }
    t.remove_prefix(w.size());
    return true;
}

// Reads "n.nn" at the front of t: digits, a point and exactly two digits.
bool zweistellig(std::string_view& t) {
    if (!ziffern(t) || !wort(t, ".") || t.size() < 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' ||
        t[1] > '9') {
        return false;
    }
    t.remove_prefix(2);
    return true;
}

// "#SKONTO#TAGE=14#PROZENT=2.00#", optionally followed by "BASISBETRAG=100.00#" (an amount may
// be negative), and nothing else.
bool skontozeile(std::string_view t) {
    if (!wort(t, "#SKONTO#TAGE=") || !ziffern(t) || !wort(t, "#PROZENT=") || !zweistellig(t) ||
        !wort(t, "#")) {
        return false;
    }
    if (wort(t, "BASISBETRAG=")) {
        wort(t, "-");
        if (!zweistellig(t) || !wort(t, "#")) {
            return false;
        }
    }
    return t.empty();
}

// BR-DE-18 for one payment terms text: its first line beginning with "#" that is no discount
// line, or that a text with such lines does not end with a line break.
std::optional<std::string> skontofehler(std::string_view text) {
    bool skonto = false;
    for (std::size_t anfang = 0; anfang < text.size();) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        std::string_view zeile = text.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.remove_suffix(1);
        }
        if (!zeile.empty() && zeile.front() == '#') {
            if (!skontozeile(zeile)) {
                return "Die Skontoangabe \xE2\x80\x9E" + std::string(zeile) +
                       "\xE2\x80\x9C hat nicht die Form #SKONTO#TAGE=n#PROZENT=n.nn#.";
            }
            skonto = true;
        }
        anfang = ende + 1;
    }
    if (skonto && text.back() != '\n') {
        return "Die Zahlungsbedingungen mit Skontoangaben enden nicht mit einem Zeilenumbruch.";
    }
    return std::nullopt;
}

// Whether every VAT category the invoice names is O, outside the scope of VAT: a seller who
// sells only that need not be registered for VAT, and the public sample of such an invoice has
// no tax registration.
bool nichtsteuerbar(const Beleg& b) {
    bool eine = false;
    const auto nuro = [&eine](const Feld& kategorie) {
        if (!kategorie) {
            return true;
        }
        eine = true;
        return code(kategorie) == "O";
    };
    for (const Steuersumme& s : b.steuersummen) {
        for (const Steuergruppe& g : s.gruppen) {
            if (!nuro(g.kategorie)) {
                return false;
            }
        }
    }
    for (const Position& p : b.positionen) {
        if (!nuro(p.kategorie)) {
            return false;
        }
    }
    for (const Zuschlag& z : b.zuschlaege) {
        if (!nuro(z.kategorie)) {
            return false;
        }
    }
    return eine;
}

// One kind of payment means: the details it needs, and no details of another kind beside them.
struct Zahlungsgruppe {
    const char* regel;
    Zahlart art;
    const char* angaben;  // what it needs: "Kontoangaben"
    const char* fremde;   // what it must not carry: "Karten- oder Lastschriftangaben"
};

constexpr Zahlungsgruppe kZahlungsgruppen[] = {
    {"BR-DE-23", Zahlart::ueberweisung, "Kontoangaben", "Karten- oder Lastschriftangaben"},
    {"BR-DE-24", Zahlart::karte, "Kartenangaben", "Konto- oder Lastschriftangaben"},
    {"BR-DE-25", Zahlart::lastschrift, "Lastschriftangaben", "Konto- oder Kartenangaben"},
};

bool passt(const Zahlungsweg& w, Zahlart art) {
    const bool konto = w.konto.has_value();
    const bool karte = w.karte.has_value();
    const bool lastschrift = w.lastschrift.has_value();
    switch (art) {
        case Zahlart::ueberweisung:
            return konto && !karte && !lastschrift;
        case Zahlart::karte:
            return karte && !konto && !lastschrift;
        case Zahlart::lastschrift:
            return lastschrift && !konto && !karte;
        case Zahlart::andere:
            break;
    }
    return false;
}

}  // namespace

void xrechnungsregeln(const Beleg& b, Befunde& befunde) {
    if (!richtlinie(b, "xrechnung")) {
        return;
    }
    regel(befunde, "BR-DE-1", [&]() -> std::optional<std::string> {
        if (!b.zahlungswege.empty()) {
            return std::nullopt;
        }
        return std::string("Die Rechnung nennt keine Zahlungsart.");
    });
    regel(befunde, "BR-DE-15", [&]() -> std::optional<std::string> {
        if (!fehlt(b.kaeuferreferenz)) {
            return std::nullopt;
        }
        return std::string("Die Rechnung nennt keine K\xC3\xA4uferreferenz (Leitweg-ID).");
    });
    regel(befunde, "BR-DE-16", [&]() -> std::optional<std::string> {
        if (nichtsteuerbar(b)) {
            return std::nullopt;
        }
        for (const Steuerregistrierung& s : b.verkaeufer.steuern) {
            if (!fehlt(s.kennung)) {
                return std::nullopt;
            }
        }
        if (b.steuervertreter) {
            return std::nullopt;
        }
        return std::string(
            "Die Rechnung nennt weder die Umsatzsteuer-Identifikationsnummer noch die "
            "Steuernummer des Verk\xC3\xA4ufers noch einen Steuervertreter.");
    });
    for (const std::string& bedingung : b.zahlungsbedingungen) {
        regel(befunde, "BR-DE-18", [&] { return skontofehler(bedingung); });
    }
    for (const Zahlungsgruppe& g : kZahlungsgruppen) {
        for (const Zahlungsweg& w : b.zahlungswege) {
            const std::string_view c = code(w.code);
            if (zahlart(c) != g.art) {
                continue;
            }
            regel(befunde, g.regel, [&]() -> std::optional<std::string> {
                if (passt(w, g.art)) {
                    return std::nullopt;
                }
                return "Bei " + std::string(zahlartname(g.art)) + " (Code " + std::string(c) +
                       ") muss die Rechnung " + g.angaben + " nennen und darf keine " + g.fremde +
                       " enthalten.";
            });
        }
    }
}

}  // namespace tolvek::pruefung
