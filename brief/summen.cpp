// The closing block: the stated totals with the breakdown per rate, the payable amount between
// two short rules, the payment note and the footer of the last page.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "brief/aufschluesselung.h"
#include "brief/renderzustand.h"
#include "brief/seite.h"
#include "brief/umbruch.h"
#include "text/zahlen.h"

namespace tolvek {

namespace {

constexpr int32_t kLabelX = kSpalte.mwst;
constexpr int32_t kWertX = kSpalte.gesamtpreis;
constexpr int32_t kGroesse = 10;

void summenzeile(Renderzustand& z, const Text& label, const Text& wert) {
    z.drucke(kLabelX, z.ypos, label, kGroesse);
    z.drucke(kWertX, z.ypos, wert, kGroesse);
    z.ypos += z.zeilenabstand;
}

// A computed sum shows only when it is not exactly zero; a negative sum is shown.
void summezeigen(Renderzustand& z, const Text& label, double summe) {
    if (summe != 0.0) {
        summenzeile(z, label, formatamount(summe));
    }
}

// The invoice's own amount of the total block, as stated.
Text betrag(const Renderzustand& z, const Text& gesamt, const Text& name) {
    return z.wert(gesamt, z.betragsname(name), name);
}

// Net and VAT rows per rate: 19 %, 7 %, any further rates from the highest down, then the
// tax-free net amount.
void aufschluesselung(Renderzustand& z, std::vector<Satzgruppe> gruppen) {
    std::sort(gruppen.begin(), gruppen.end(),
              [](const Satzgruppe& a, const Satzgruppe& b) { return a.satz > b.satz; });
    auto zeilen = [&z](const Text& satztext, const Satzgruppe& g) {
        summezeigen(z, "Netto " + satztext, g.netto);
        summezeigen(z, "MWSt " + satztext, g.mwst);
    };
    for (const Satzgruppe& g : gruppen) {
        if (g.satz == 19.0) {
            zeilen(z.satztext19, g);
        }
    }
    for (const Satzgruppe& g : gruppen) {
        if (g.satz == 7.0) {
            zeilen(z.satztext7, g);
        }
    }
    for (const Satzgruppe& g : gruppen) {
        if (g.satz != 19.0 && g.satz != 7.0 && g.satz != 0.0) {
            zeilen(formatamount(g.satz), g);
        }
    }
    for (const Satzgruppe& g : gruppen) {
        if (g.satz == 0.0) {
            summezeigen(z, "Netto steuerfrei", g.netto);
        }
    }
}

// Allowance and prepayment hide only for the exact text 0.00; an absent one shows empty.
void betragwennnicht000(Renderzustand& z, const Text& label, const Text& gesamt, const Text& name) {
    const Text wert = betrag(z, gesamt, name);
    if (wert != "0.00") {
        summenzeile(z, label, dezimalkomma(wert));
    }
}

// The payment note, whole: wrapped into the text column, its own line breaks kept, each row one
// row below the last, and the page switched before a row that would run into the footer.
void zahlungshinweis(Renderzustand& z) {
    const Text hinweis = z.wert(z.blockmitzeilen("cac:PaymentTerms"), "cbc:Note");
    if (hinweis.empty()) {
        return;
    }
    z.ypos += z.zeilenabstand;
    for (const Text& zeile : umbrechen(hinweis, kGroesse, kRechterRand - kLinkerRand)) {
        z.ypos += z.zeilenabstand;
        if (z.ypos > kUntergrenze) {
            seitenwechsel(z);
        }
        z.drucke(kLinkerRand, z.ypos, zeile, kGroesse);
    }
}

}  // namespace

void summen(Renderzustand& z) {
    // The breakdown the invoice states is what the tax office and the books go by; the one
    // computed from the lines misses document-level allowances, charges and further rates.
    const std::vector<Satzgruppe> gruppen = ausgewiesen(z).value_or(berechnet(z));

    // The totals need eleven rows, two more for each further rate; below that the page is
    // switched first.
    if (z.ypos > kUntergrenze - (11 + 2 * weiteresaetze(gruppen)) * z.zeilenabstand) {
        seitenwechsel(z);
    }
    z.drucke(kLinkerRand, z.ypos, trennlinie);
    z.felder.blocknr = 1;
    z.ypos += 2 * z.zeilenabstand;

    const Text gesamt = z.block("cac:LegalMonetaryTotal");
    summenzeile(z, "Nettosumme", dezimalkomma(betrag(z, gesamt, "cbc:TaxExclusiveAmount")));
    aufschluesselung(z, gruppen);
    summenzeile(z, "Bruttosumme", dezimalkomma(betrag(z, gesamt, "cbc:TaxInclusiveAmount")));
    betragwennnicht000(z, "Rabatt", gesamt, "cbc:AllowanceTotalAmount");
    betragwennnicht000(z, "Anzahlung", gesamt, "cbc:PrepaidAmount");

    z.drucke(kLabelX, z.ypos, kurzlinie);
    z.ypos += z.zeilenabstand;
    z.drucke(kLabelX, z.ypos, "Zahlungsbetrag", kGroesse);
    const Text waehrungszeichen = z.waehrung == "EUR" ? Text("\x80") : z.waehrung;
    z.drucke(kWertX, z.ypos,
             dezimalkomma(betrag(z, gesamt, "cbc:PayableAmount")) + " " + waehrungszeichen,
             kGroesse);
    z.ypos += z.zeilenabstand;
    z.drucke(kLabelX, z.ypos, kurzlinie);

    zahlungshinweis(z);
    fusszeile(z);
}

}  // namespace tolvek
