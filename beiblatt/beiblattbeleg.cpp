// The document and its references, and the notes.
#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"
#include "codelisten/codelisten.h"

namespace tolvek {

namespace {

Text datumvon(const Feld& f) {
    return f ? datum(*f) : Text();
}

}  // namespace

void belegangaben(Blatt& blatt, const Beleg& b) {
    Zeilen z;
    if (b.art) {
        z.add("Belegart", belegartname(*b.art));
    }
    z.add("Leitweg-ID", b.kaeuferreferenz);
    z.add("Steuerw\xC3\xA4hrung", b.steuerwaehrung);
    z.add("Steuerlich ma\xC3\x9Fgebliches Datum", datumvon(b.steuerdatum));
    if (b.steuerdatumcode) {
        z.add("Steuerzeitpunkt nach", steuerdatumsart(*b.steuerdatumcode));
    }
    if (b.zeitraum) {
        z.add("Leistungszeitraum", zeitraum(*b.zeitraum));
    }
    z.add("Buchungskonto des K\xC3\xA4ufers", b.buchungskonto);
    z.add("Projekt", b.projekt);
    z.add("Vertrag", b.vertrag);
    z.add("Bestellung", b.bestellung);
    z.add("Auftrag des Verk\xC3\xA4ufers", b.auftrag);
    z.add("Wareneingangsmeldung", b.wareneingang);
    z.add("Versandanzeige", b.versandanzeige);
    z.add("Vergabe / Los", b.ausschreibung);
    for (const Vorrechnung& v : b.vorrechnungen) {
        z.add("Vorausgegangene Rechnung",
              v.nummer + (v.datum ? " vom " + datum(*v.datum) : Text()));
    }
    for (const Anhang& a : b.anhaenge) {
        // A reference that is no attachment: the invoiced object, or a credit note's project.
        if (a.typcode == "130") {
            z.add("Objektkennung (130)", a.kennung);
        } else if (a.typcode == "50" && b.gutschrift && b.projekt != a.kennung) {
            // The reader takes the first as the project; a further one is shown here.
            z.add("Projekt (50)", a.kennung);
        }
    }
    blatt.gruppe("Beleg und Bez\xC3\xBCge", z);
}

void bemerkungen(Blatt& blatt, const Beleg& b) {
    Zeilen z;
    for (const Notiz& n : b.notizen) {
        z.add(n.thema ? notizthema(*n.thema) : Text("Bemerkung"), n.text);
    }
    blatt.gruppe("Bemerkungen", z);
}

}  // namespace tolvek
