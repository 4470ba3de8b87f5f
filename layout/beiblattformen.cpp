/*
 * Turns values from the invoice into German text for the supplementary sheet. ISO dates become
 * day.month.year, numbers get a decimal comma and their unit, identifiers get their scheme, and
 * periods may be open at either end. Payment-term lines coded as "#SKONTO#..." or "#VERZUG#..."
 * fields become a sentence.
 */
#include "layout/beiblattformen.h"

#include <cctype>
#include <map>

#include "layout/codelisten.h"

namespace tolvek {

namespace {

bool ziffern(const std::string& t, std::size_t von, std::size_t anzahl) {
    // Range too short for the text: false rather than reading past its end.
    if (t.size() < von + anzahl) {
        return false;
    }
    for (std::size_t i = von; i < von + anzahl; ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])) == 0) {
            return false;
        }
    }
    return true;
}

Text zahltext(const Zahl& zahl) {
    // A number that was parsed is printed with a comma; one that was not keeps its text as read.
    return zahl.wert ? zahl.wert->mitkomma() : Text(zahl.text);
}

// "TAGE=7" of a coded line's fields, by name.
std::map<std::string, std::string> felder(const std::string& zeile) {
    std::map<std::string, std::string> ergebnis;
    std::size_t anfang = 0;
    // Splitting at '#': "#SKONTO#TAGE=7#PROZENT=2#" yields TAGE 7 and PROZENT 2. Pieces without
    // '=', the empty first one and "SKONTO", are dropped, and a repeated name keeps its last
    // value.
    while (anfang < zeile.size()) {
        std::size_t ende = zeile.find('#', anfang);
        if (ende == std::string::npos) {
            ende = zeile.size();
        }
        const std::string feld = zeile.substr(anfang, ende - anfang);
        const std::size_t gleich = feld.find('=');
        if (gleich != std::string::npos) {
            ergebnis[feld.substr(0, gleich)] = feld.substr(gleich + 1);
        }
        anfang = ende + 1;
    }
    return ergebnis;
}

Text mitkomma(const std::string& text) {
    const std::optional<Dezimal> wert = Dezimal::lies(text);
    // Text that Dezimal cannot read is kept as it stands.
    return wert ? wert->mitkomma() : Text(text);
}

}  // namespace

Text datum(const std::string& text) {
    // Only the first ten characters are checked and kept, so anything after the date is dropped. A
    // text of any other form comes back unchanged.
    if (text.size() >= 10 && ziffern(text, 0, 4) && text[4] == '-' && ziffern(text, 5, 2) &&
        text[7] == '-' && ziffern(text, 8, 2)) {
        return text.substr(8, 2) + "." + text.substr(5, 2) + "." + text.substr(0, 4);
    }
    return text;
}

Text betrag(const Zahl& zahl) {
    const Text wert = zahltext(zahl);
    // A money amount keeps its unit as written, while menge maps its unit through mengeneinheit.
    return zahl.einheit.empty() ? wert : wert + " " + zahl.einheit;
}

Text menge(const Zahl& zahl) {
    const Text wert = zahltext(zahl);
    return zahl.einheit.empty() ? wert : wert + " " + mengeneinheit(zahl.einheit);
}

Text prozent(const Zahl& zahl) {
    return zahltext(zahl) + " %";
}

Text kennung(const Kennung& k) {
    Text text = k.wert;
    if (!k.schema.empty()) {
        // A version is shown only inside the scheme's parentheses; a version without a scheme is
        // left out.
        text += " (Schema " + k.schema;
        if (!k.schemaversion.empty()) {
            text += ", Version " + k.schemaversion;
        }
        text += ")";
    }
    return text;
}

Text verbunden(std::initializer_list<std::optional<Text>> teile) {
    Text text;
    for (const std::optional<Text>& teil : teile) {
        // Absent and empty parts are skipped, so no leading or doubled ", " appears.
        if (teil && !teil->empty()) {
            text += (text.empty() ? "" : ", ") + *teil;
        }
    }
    return text;
}

Text zeitraum(const Zeitraum& z) {
    if (z.beginn && z.ende) {
        return datum(*z.beginn) + " bis " + datum(*z.ende);
    }
    if (z.beginn) {
        return "ab " + datum(*z.beginn);
    }
    // With neither end given the period is the empty text.
    return z.ende ? "bis " + datum(*z.ende) : Text();
}

std::optional<Text> skontosatz(const std::string& zeile, const Text& waehrung) {
    // rfind from position 0 is a prefix test: the line must begin with the marker.
    const bool skonto = zeile.rfind("#SKONTO#", 0) == 0;
    const bool verzug = zeile.rfind("#VERZUG#", 0) == 0;
    if (!skonto && !verzug) {
        return std::nullopt;
    }
    std::map<std::string, std::string> f = felder(zeile);
    // Both TAGE and PROZENT are required. "#SKONTO#TAGE=14#PROZENT=2.5#" gives "2,5 % Skonto bei
    // Zahlung innerhalb von 14 Tagen".
    if (f.count("TAGE") == 0 || f.count("PROZENT") == 0) {
        return std::nullopt;
    }
    Text satz = mitkomma(f["PROZENT"]) + " % " +
                (skonto ? "Skonto bei Zahlung innerhalb von " : "Verzugszinsen bei Zahlung nach ") +
                f["TAGE"] + " Tagen";
    if (f.count("BASISBETRAG") > 0) {
        // An optional base amount is appended with the currency, when one is given.
        satz += " auf " + mitkomma(f["BASISBETRAG"]) + (waehrung.empty() ? "" : " " + waehrung);
    }
    return satz;
}

}  // namespace tolvek
