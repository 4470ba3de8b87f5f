// The line items: one row per invoice line, long names and texts wrapped into 45-byte rows,
// page switches below 260 mm, and the line amounts summed per VAT rate.
#include <cstdint>

#include "brief/renderzustand.h"
#include "brief/seite.h"
#include "brief/steuersatz.h"
#include "brief/zeilenschnitt.h"
#include "text/zahlen.h"

namespace tolvek {

namespace {

constexpr int32_t kStueck = 45;  // bytes per row of the name column

// The quantity as printed. With unit C62 the lookup gives the value itself; with any other
// unit it gives the stretch of the line up to the value, and the value is what follows the
// unit code's closing quote and the ">" behind it.
Text menge(const Renderzustand& z, const Text& posten) {
    const Text name = z.gutschrift ? "cbc:CreditedQuantity" : "cbc:InvoicedQuantity";
    Text q = dezimalkomma(z.wert(posten, name + " unitCode=\"C62\"", name));
    const int32_t p = findtext("unitCode=\"", q);
    if (p > 0) {
        q = copytext(q, p + 10, static_cast<int32_t>(q.size()));
        const int32_t anfuehrung = findtext("\"", q);
        q = copytext(q, anfuehrung + 2, static_cast<int32_t>(q.size()));
    }
    return q;
}

// Adds the line amount to the sums of the rate the item's VAT text stands for. An item of
// any other rate is not summed, so its amount need not be a number.
void summiere(Renderzustand& z, const Text& posmwst, const Text& betrag) {
    const bool satz19 = satzpasst(posmwst, "19");
    const bool satz7 = satzpasst(posmwst, "7");
    if (!satz19 && !satz7 && !satzpasst(posmwst, "0")) {
        return;
    }
    const double wert = parsenumber(betrag);
    if (satz19) {
        z.netto19 = addiere(z.netto19, wert, betrag);
        z.mwst19 = addiere(z.mwst19, wert * z.satz19 / 100.0, betrag);
    } else if (satz7) {
        z.netto7 = addiere(z.netto7, wert, betrag);
        z.mwst7 = addiere(z.mwst7, wert * z.satz7 / 100.0, betrag);
    } else {
        z.netto0 = addiere(z.netto0, wert, betrag);
    }
}

// Places the item row and returns what is left of the name column (name beyond 45 bytes, then
// the description when long texts are printed).
Text postenzeile(Renderzustand& z, const Text& posten, Text& posmwst, Text& betrag) {
    z.drucke(kLinkerRand, z.ypos, z.wert(posten, "cbc:ID"));

    Text langtext = z.wert(posten, "cbc:Name");
    const std::size_t erste = zeilenlaenge(langtext, 0, static_cast<std::size_t>(kStueck));
    z.drucke(kSpalte.bezeichnung, z.ypos, langtext.substr(0, erste));
    langtext.erase(0, erste);
    if (z.langtext) {
        langtext += z.wert(posten, "cbc:Description");
    }

    z.drucke(kSpalte.artikelnr, z.ypos,
             z.wert(z.wert(posten, "cac:SellersItemIdentification"), "cbc:ID"));
    z.drucke(kSpalte.menge, z.ypos, menge(z, posten));

    posmwst = dezimalkomma(z.wert(posten, "cbc:Percent"));
    z.drucke(kSpalte.mwst, z.ypos, posmwst);

    // The gross base amount of the price wins over the net price; an empty one is placed too.
    Text preis = dezimalkomma(z.wert(posten, z.betragsname("cbc:BaseAmount"), "cbc:BaseAmount"));
    z.drucke(kSpalte.einzelpreis, z.ypos, preis);
    if (preis.empty()) {
        preis = dezimalkomma(z.wert(posten, z.betragsname("cbc:PriceAmount"), "cbc:PriceAmount"));
        z.drucke(kSpalte.einzelpreis, z.ypos, preis);
    }

    betrag = dezimalkomma(
        z.wert(posten, z.betragsname("cbc:LineExtensionAmount"), "cbc:LineExtensionAmount"));
    z.drucke(kSpalte.gesamtpreis, z.ypos, betrag);
    return langtext;
}

}  // namespace

void positionen(Renderzustand& z) {
    z.felder.blocknr = 1;
    z.netto19 = z.netto7 = z.netto0 = z.mwst19 = z.mwst7 = 0.0;
    z.satz19 = 19.0;
    z.satz7 = 7.0;
    z.satztext19 = "19,00";
    z.satztext7 = "7,00";

    // The loop runs until the block search finds no further line; that last pass still places
    // its empty texts and advances ypos by two rows, but makes no page-break test.
    for (;;) {
        const Text posten = z.block(z.gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine");
        z.ypos += z.zeilenabstand;

        Text posmwst;
        Text betrag;
        Text langtext = postenzeile(z, posten, posmwst, betrag);

        // The rows go by position: cutting each off the front would copy the rest of a long
        // text once per row, which for a text of megabytes never ends.
        const auto stueckgroesse = static_cast<std::size_t>(kStueck);
        for (std::size_t von = 0, laenge = 0; von < langtext.size(); von += laenge) {
            laenge = zeilenlaenge(langtext, von, stueckgroesse);
            const Text stueck = langtext.substr(von, laenge);
            z.ypos += z.zeilenabstand;
            z.drucke(kSpalte.bezeichnung, z.ypos, stueck);
            if (z.ypos > kUntergrenze) {
                seitenwechsel(z);
            }
        }
        z.ypos += z.zeilenabstand;

        summiere(z, posmwst, betrag);
        z.felder.blocknr += 1;
        if (posten.empty()) {
            break;
        }
        if (z.ypos > kUntergrenze) {
            seitenwechsel(z);
        }
    }
}

}  // namespace tolvek
