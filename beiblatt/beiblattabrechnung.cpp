// Document-level allowances and charges, the VAT breakdown with category names and exemption
// reasons (also a VAT total in a second currency), and the sums the letter leaves out.
#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"
#include "codelisten/codelisten.h"

namespace tolvek {

namespace {

// The present number in the given form; nothing when absent, so verbunden leaves it out.
std::optional<Text> als(const Zahlfeld& f, Text (*form)(const Zahl&)) {
    if (!f) {
        return std::nullopt;
    }
    return form(*f);
}

// Category name and rate, joined by a space only when both are there; empty when neither is.
Text kategorietext(const Feld& kategorie, const Zahlfeld& satz) {
    Text text = kategorie ? steuerkategorie(*kategorie) : Text();
    if (satz) {
        text += (text.empty() ? "" : " ") + prozent(*satz);
    }
    return text;
}

}  // namespace

// One allowance or charge as a sentence of its parts; shared with the line items.
Text zuschlagstext(const Zuschlag& s) {
    std::optional<Text> grund;
    // With only a code the reason is the code's name alone; with neither, grund stays absent and
    // is left out.
    if (s.grund || s.grundcode) {
        grund = s.grund.value_or("");
        if (s.grundcode) {
            const Text code = zuschlagsgrund(*s.grundcode, s.zuschlag);
            grund = *grund + (grund->empty() ? "" : " / ") + code;
        }
    }
    std::optional<Text> basis;
    if (s.basis) {
        basis = "Basis " + betrag(*s.basis);
    }
    std::optional<Text> steuer;
    if (s.kategorie || s.satz) {
        steuer = "Umsatzsteuer " + kategorietext(s.kategorie, s.satz);
    }
    // Parts in the order amount, reason, base, percentage, VAT; absent or empty ones drop out with
    // their separator.
    return verbunden({als(s.betrag, betrag), grund, basis, als(s.prozent, prozent), steuer});
}

void abrechnungsangaben(Blatt& blatt, const Beleg& b) {
    Zeilen zuschlaege;
    for (const Zuschlag& s : b.zuschlaege) {
        zuschlaege.add(s.zuschlag ? "Zuschlag" : "Nachlass", zuschlagstext(s));
    }
    blatt.gruppe("Nachl\xC3\xA4sse und Zuschl\xC3\xA4ge", zuschlaege);

    Zeilen steuer;
    // Empty when the document names no currency.
    const Text waehrung = belegwaehrung(b);
    for (const Steuersumme& s : b.steuersummen) {
        // The letter shows the VAT per rate, never its total, nor one in the VAT accounting
        // currency.
        if (s.betrag) {
            // A total in the document's currency, or without a unit, is the VAT total; one in
            // another currency is labelled with it, such as "Umsatzsteuer in USD".
            steuer.add(s.betrag->einheit == waehrung || s.betrag->einheit.empty()
                           ? Text("Umsatzsteuer gesamt")
                           : "Umsatzsteuer in " + s.betrag->einheit,
                       betrag(*s.betrag));
        }
        for (const Steuergruppe& g : s.gruppen) {
            std::optional<Text> basis, betragtext;
            if (g.basis) {
                basis = "Basis " + betrag(*g.basis);
            }
            if (g.steuer) {
                betragtext = "Steuer " + betrag(*g.steuer);
            }
            const Text kategorie = kategorietext(g.kategorie, g.satz);
            // The category prefix and its colon appear only when there is a category or a rate.
            steuer.add("Steuergruppe", kategorie + (kategorie.empty() ? "" : ": ") +
                                           verbunden({basis, betragtext}));
            std::optional<Text> code;
            if (g.befreiungscode) {
                code = "Code " + *g.befreiungscode;
            }
            // An empty value prints no row, since Blatt::zeile skips it, so groups without
            // exemption details show no Befreiungsgrund.
            steuer.add("Befreiungsgrund", verbunden({g.befreiungsgrund, code}));
        }
    }
    const Summen& s = b.summen;
    // An absent sum becomes an empty value and so prints no row.
    steuer.add("Summe der Positionen", als(s.positionen, betrag).value_or(""));
    steuer.add("Summe der Nachl\xC3\xA4sse", als(s.nachlaesse, betrag).value_or(""));
    steuer.add("Summe der Zuschl\xC3\xA4ge", als(s.zuschlaege, betrag).value_or(""));
    steuer.add("Bereits gezahlt", als(s.vorausbezahlt, betrag).value_or(""));
    steuer.add("Rundungsbetrag", als(s.rundung, betrag).value_or(""));
    // Each payment by a third party is its own row: amount, identifier, kind.
    for (const Fremdzahlung& f : b.fremdzahlungen) {
        std::optional<Text> wert;
        if (f.betrag) {
            wert = betrag(*f.betrag);
        }
        steuer.add("Zahlung durch Dritte", verbunden({wert, f.kennung, f.art}));
    }
    blatt.gruppe("Umsatzsteuer und Summen", steuer);
}

}  // namespace tolvek
