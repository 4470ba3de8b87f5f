// The payment group: every payment means with its accounts, card and mandate, the creditor
// identifier, and the payment terms in full, XRechnung's discount lines as sentences.
#include <string>

#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"
#include "codelisten/codelisten.h"

namespace tolvek {

namespace {

// The SEPA creditor identifier travels as a party identifier of the scheme "SEPA", at the
// payee when there is one, else at the seller.
Text glaeubigerid(const Beleg& b) {
    for (const Partei* p :
         {b.zahlungsempfaenger ? &*b.zahlungsempfaenger : nullptr, &b.verkaeufer}) {
        if (p == nullptr) {
            continue;
        }
        for (const Kennung& k : p->kennungen) {
            if (k.schema == "SEPA") {
                return k.wert;
            }
        }
    }
    return {};
}

void zahlungsweg(Zeilen& z, const Zahlungsweg& w) {
    if (w.code) {
        z.add("Zahlungsart", zahlungsart(*w.code));
    }
    z.add("Bezeichnung der Zahlungsart", w.text);
    z.add("Verwendungszweck", w.verwendungszweck);
    if (w.faellig) {
        z.add("Zahlbar bis", datum(*w.faellig));
    }
    if (w.konto) {
        z.add("IBAN / Kontonummer", w.konto->iban);
        z.add("Kontoinhaber", w.konto->name);
        z.add("BIC", w.konto->bic);
    }
    if (w.karte) {
        z.add("Kartennummer", w.karte->nummer);
        z.add("Kartennetz", w.karte->netz);
        z.add("Karteninhaber", w.karte->inhaber);
    }
    if (w.lastschrift) {
        z.add("Mandatsreferenz", w.lastschrift->mandat);
        z.add("Belastetes Konto", w.lastschrift->belastetkonto);
    }
}

// Each line of the terms on its own; a coded discount line as its sentence.
void bedingungen(Zeilen& z, const Beleg& b) {
    for (const std::string& text : b.zahlungsbedingungen) {
        std::size_t anfang = 0;
        while (anfang <= text.size()) {
            std::size_t ende = text.find('\n', anfang);
            if (ende == std::string::npos) {
                ende = text.size();
            }
            std::string zeile = text.substr(anfang, ende - anfang);
            while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == ' ')) {
                zeile.pop_back();
            }
            z.add("Zahlungsbedingungen", skontosatz(zeile, belegwaehrung(b)).value_or(zeile));
            anfang = ende + 1;
        }
    }
}

}  // namespace

void zahlungsangaben(Blatt& blatt, const Beleg& b) {
    Zeilen z;
    for (const Zahlungsweg& w : b.zahlungswege) {
        zahlungsweg(z, w);
    }
    bool lastschrift = false;
    for (const Zahlungsweg& w : b.zahlungswege) {
        lastschrift = lastschrift || w.lastschrift.has_value();
    }
    if (lastschrift) {
        z.add("Gl\xC3\xA4ubiger-ID", glaeubigerid(b));
    }
    bedingungen(z, b);
    blatt.gruppe("Zahlung", z);
}

}  // namespace tolvek
