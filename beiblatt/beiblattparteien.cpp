// The parties beyond the letter: the seller's and buyer's identifiers, tax registrations,
// electronic address, contact and the address parts the letter leaves out; a payee and a tax
// representative in full.
#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"

namespace tolvek {

namespace {

void kennungen(Zeilen& z, const Partei& p) {
    z.add("Handelsname", p.handelsname);
    for (const Kennung& k : p.kennungen) {
        z.add(k.schema == "SEPA" ? "Gl\xC3\xA4ubiger-ID" : "Kennung", kennung(k));
    }
    if (p.registernummer) {
        z.add("Registernummer", kennung(*p.registernummer));
    }
    z.add("Weitere rechtliche Angaben", p.rechtsform);
    for (const Steuerregistrierung& s : p.steuern) {
        z.add(s.schema == "VAT" ? "Umsatzsteuer-ID" : "Steuernummer", s.kennung);
    }
    if (p.elektronischeadresse) {
        z.add("Elektronische Adresse", kennung(*p.elektronischeadresse));
    }
}

void kontakt(Zeilen& z, const Kontakt& k) {
    z.add("Ansprechpartner", k.name);
    z.add("Telefon", k.telefon);
    z.add("E-Mail", k.email);
}

Text anschrift(const Anschrift& a) {
    std::optional<Text> ort;
    if (a.plz || a.ort) {
        ort = a.plz.value_or("") + (a.plz && a.ort ? " " : "") + a.ort.value_or("");
    }
    return verbunden({a.strasse, a.zusatz, a.zeile3, ort, a.region, a.land});
}

// Of the seller's and buyer's address the letter shows street, postcode and city.
Text anschriftzusatz(const Anschrift& a) {
    return verbunden({a.zusatz, a.zeile3, a.region});
}

// A party the letter does not show at all.
Zeilen ganz(const Partei& p) {
    Zeilen z;
    z.add("Name", p.name);
    kennungen(z, p);
    z.add("Anschrift", anschrift(p.anschrift));
    kontakt(z, p.kontakt);
    return z;
}

Zeilen ergaenzt(const Partei& p) {
    Zeilen z;
    kennungen(z, p);
    z.add("Weitere Anschriftangaben", anschriftzusatz(p.anschrift));
    z.add("Land", p.anschrift.land);
    kontakt(z, p.kontakt);
    return z;
}

}  // namespace

void parteiangaben(Blatt& blatt, const Beleg& b) {
    blatt.gruppe("Verk\xC3\xA4ufer", ergaenzt(b.verkaeufer));
    blatt.gruppe("K\xC3\xA4ufer", ergaenzt(b.kaeufer));
    if (b.zahlungsempfaenger) {
        blatt.gruppe("Zahlungsempf\xC3\xA4nger", ganz(*b.zahlungsempfaenger));
    }
    if (b.steuervertreter) {
        blatt.gruppe("Steuervertreter des Verk\xC3\xA4ufers", ganz(*b.steuervertreter));
    }
}

void lieferangaben(Blatt& blatt, const Beleg& b) {
    if (!b.lieferung) {
        return;
    }
    const Lieferung& l = *b.lieferung;
    Zeilen z;
    if (l.datum) {
        z.add("Lieferdatum", datum(*l.datum));
    }
    z.add("Empf\xC3\xA4nger", l.empfaenger);
    if (l.ort) {
        z.add("Lieferort", kennung(*l.ort));
    }
    z.add("Lieferanschrift", anschrift(l.anschrift));
    blatt.gruppe("Lieferung", z);
}

}  // namespace tolvek
