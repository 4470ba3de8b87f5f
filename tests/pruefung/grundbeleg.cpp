/*
 * Builds the reference invoice the checks start from, and derives its document totals from its
 * parts. Small helpers in an anonymous namespace turn text into lines, allowances, charges and VAT
 * groups, each of category S. grundbeleg fills in the invoice and calls nachrechnen last. A case
 * that edits lines, allowances, charges or groups and then calls nachrechnen keeps the sums of
 * lines, allowances and charges, net, VAT, gross and amount due consistent with its edit.
 */
#include "tests/pruefung/grundbeleg.h"

namespace tolvek::test {

Zahl zahl(const std::string& text, const std::string& einheit) {
    // Keeps the text as written beside the value Dezimal::lies reads from it, so a check can
    // report the text and compute with the value.
    return Zahl{text, Dezimal::lies(text), einheit};
}

namespace {

// The quantity gets unit C62, the price and amount the default EUR, and the rate no unit.
Position position(const std::string& nr, const std::string& menge, const std::string& preis,
                  const std::string& betrag, const std::string& satz) {
    Position p;
    p.kennung = nr;
    p.menge = zahl(menge, "C62");
    p.preis = zahl(preis);
    p.betrag = zahl(betrag);
    p.kategorie = "S";
    p.satz = zahl(satz, "");
    p.name = "Artikel " + nr;
    return p;
}

Zuschlag zuschlag(bool istzuschlag, const std::string& betrag, const std::string& satz) {
    Zuschlag z;
    z.zuschlag = istzuschlag;
    z.betrag = zahl(betrag);
    z.kategorie = "S";
    z.satz = zahl(satz, "");
    z.grund = istzuschlag ? "Versand" : "Rabatt";
    return z;
}

Steuergruppe gruppe(const std::string& basis, const std::string& steuer, const std::string& satz) {
    Steuergruppe g;
    g.basis = zahl(basis);
    g.steuer = zahl(steuer);
    g.kategorie = "S";
    g.satz = zahl(satz, "");
    return g;
}

// An absent field, or one whose text gave no value, yields a default Dezimal: the same value each
// sum in nachrechnen starts from.
Dezimal wert(const Zahlfeld& z) {
    return z && z->wert ? *z->wert : Dezimal();
}

// Rounds to the cent and builds a EUR amount from the rounded text.
Zahl betrag(const Dezimal& d) {
    return zahl(d.gerundet(2).text());
}

}  // namespace

Beleg grundbeleg() {
    Beleg b;
    b.nummer = "R-1";
    b.datum = "2025-03-15";
    b.art = "380";
    b.waehrung = "EUR";
    b.spezifikation = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
    b.kaeuferreferenz = "991-01234-56";
    b.verkaeufer.name = "Lieferant GmbH";
    b.verkaeufer.steuern = {{"DE123456789", "VAT"}};
    b.kaeufer.name = "Kunde AG";

    Zahlungsweg w;
    w.code = "58";
    w.konto = Konto{"DE02120300000000202051", "Lieferant GmbH", std::nullopt};
    b.zahlungswege = {w};
    b.zahlungsbedingungen = {"#SKONTO#TAGE=14#PROZENT=2.00#\n"};

    b.positionen = {position("1", "2", "50.00", "100.00", "19"),
                    position("2", "1", "100.00", "90.00", "19"),
                    position("3", "400", "12.50", "50.00", "7")};
    Zuschlag zeilennachlass;
    zeilennachlass.betrag = zahl("10.00");
    b.positionen[1].zuschlaege = {zeilennachlass};
    b.positionen[2].basismenge = zahl("100", "C62");
    b.zuschlaege = {zuschlag(false, "10.00", "19"), zuschlag(true, "5.00", "7")};

    Steuersumme s;
    // 19 %: 100.00 + 90.00 - 10.00 = 180.00, tax 34.20. 7 %: 50.00 + 5.00 = 55.00, tax 3.85.
    s.gruppen = {gruppe("180.00", "34.20", "19"), gruppe("55.00", "3.85", "7")};
    b.steuersummen = {s};
    b.summen.vorausbezahlt = zahl("23.05");
    nachrechnen(b);
    return b;
}

void nachrechnen(Beleg& b) {
    Dezimal positionen, nachlaesse, zuschlaege, steuer;
    for (const Position& p : b.positionen) {
        positionen += wert(p.betrag);
    }
    for (const Zuschlag& z : b.zuschlaege) {
        (z.zuschlag ? zuschlaege : nachlaesse) += wert(z.betrag);
    }
    // Only the first tax total's groups are summed; at throws if there is none.
    for (const Steuergruppe& g : b.steuersummen.at(0).gruppen) {
        steuer += wert(g.steuer);
    }
    Summen& s = b.summen;
    s.positionen = betrag(positionen);
    s.nachlaesse = betrag(nachlaesse);
    s.zuschlaege = betrag(zuschlaege);
    // 240.00 - 10.00 + 5.00 = 235.00.
    s.netto = betrag(positionen - nachlaesse + zuschlaege);
    b.steuersummen.at(0).betrag = betrag(steuer);
    // The rounded net plus the unrounded VAT: 235.00 + 38.05 = 273.05.
    s.brutto = betrag(wert(s.netto) + steuer);
    // An absent prepayment or rounding adds nothing: 273.05 - 23.05 = 250.00.
    s.zahlbetrag = betrag(wert(s.brutto) - wert(s.vorausbezahlt) + wert(s.rundung));
}

}  // namespace tolvek::test
