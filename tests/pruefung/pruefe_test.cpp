// The checks on invoices built in code: one consistent invoice, and cases that each break it
// in one place, with the findings a clerk gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pruefung/pruefe.h"
#include "tests/pruefung/grundbeleg.h"

namespace tolvek {

// Shown by GoogleTest when a list of findings differs.
void PrintTo(const Befund& b, std::ostream* os) {
    *os << b.regel << ": " << b.text;
}

namespace test {
namespace {

// One case: a name for the trace, a change to the reference invoice, and the findings pruefe must
// give. The findings are compared in full and in order.
struct Fall {
    const char* name;
    std::function<void(Beleg&)> aendern;
    Befunde erwartet;
};

// Each case starts from a fresh grundbeleg, so no change carries over into the next. An extra
// finding fails the case just as a missing one does.
void pruefefaelle(const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Beleg b = grundbeleg();
        f.aendern(b);
        EXPECT_EQ(pruefe(b), f.erwartet);
    }
}

// The reference invoice holds the 19 % group first and the 7 % group second in its only tax total;
// at throws if a case has removed them.
Steuergruppe& gruppe19(Beleg& b) {
    return b.steuersummen.at(0).gruppen.at(0);
}
Steuergruppe& gruppe7(Beleg& b) {
    return b.steuersummen.at(0).gruppen.at(1);
}

// The reference invoice must pass every rule, or its findings would show up in every case below.
TEST(Pruefe, DerGrundbelegStimmt) {
    EXPECT_EQ(pruefe(grundbeleg()), Befunde{});
    // Its totals are those written down in grundbeleg.h, so nachrechnen cannot hide a fault
    // the check shares with it.
    const Beleg b = grundbeleg();
    EXPECT_EQ(b.summen.positionen->text, "240.00");
    EXPECT_EQ(b.summen.netto->text, "235.00");
    EXPECT_EQ(b.steuersummen[0].betrag->text, "38.05");
    EXPECT_EQ(b.summen.brutto->text, "273.05");
    EXPECT_EQ(b.summen.zahlbetrag->text, "250.00");
}

// The document totals, each broken alone.
TEST(Pruefe, Summen) {
    pruefefaelle({
        {"line sum: a line more than the stated sum",
         [](Beleg& b) {
             // 2 x 50.25: the line itself adds up, its VAT group is within 1.00.
             b.positionen[0].preis = zahl("50.25");
             // The lines now sum to 240.50 while the stated sum stays 240.00, and nachrechnen is
             // not called. BR-CO-13 works from the stated sums (240.00 - 10.00 + 5.00 = 235.00),
             // so it stays quiet. The 19 % lines give 180.50, within 1.00 of the group.
             b.positionen[0].betrag = zahl("100.50");
         },
         {{"BR-CO-10",
           "Die Positionen ergeben 240,50, die Rechnung nennt als Summe der Positionen 240,00."}}},
        {"allowances",
         [](Beleg& b) { b.zuschlaege[0].betrag = zahl("10.50"); },
         {{"BR-CO-11",
           "Die Nachl\xC3\xA4sse auf die Rechnung ergeben 10,50, die Rechnung nennt "
           "als Summe der Nachl\xC3\xA4sse 10,00."}}},
        {"allowances without their stated sum",
         [](Beleg& b) { b.summen.nachlaesse.reset(); },
         {{"BR-CO-11",
           "Die Nachl\xC3\xA4sse auf die Rechnung ergeben 10,00, die Rechnung nennt "
           "keine Summe der Nachl\xC3\xA4sse."},
          // The net total still subtracts them, so it no longer follows from the stated sums.
          {"BR-CO-13",
           "Die Summe der Positionen 240,00 zuz\xC3\xBCglich Zuschl\xC3\xA4ge 5,00 "
           "ergibt 245,00, die Rechnung nennt als Nettosumme 235,00."}}},
        {"a stated sum of allowances and none to sum",
         [](Beleg& b) {
             // Dropping the 10.00 allowance raises the 19 % net to 190.00, taxed 36.10. A stated
             // sum of allowances of 0.00, with no allowance left to sum, gives no finding.
             b.zuschlaege.erase(b.zuschlaege.begin());
             gruppe19(b).basis = zahl("190.00");
             gruppe19(b).steuer = zahl("36.10");
             nachrechnen(b);
             b.summen.nachlaesse = zahl("0.00");
         },
         {}},
        {"charges",
         [](Beleg& b) { b.zuschlaege[1].betrag = zahl("5.60"); },
         {{"BR-CO-12",
           "Die Zuschl\xC3\xA4ge auf die Rechnung ergeben 5,60, die Rechnung nennt als "
           "Summe der Zuschl\xC3\xA4ge 5,00."}}},
        {"net total",
         [](Beleg& b) {
             // Net, gross and amount due all move by 1.00. Gross and amount due still follow from
             // the stated net, so only BR-CO-13 fires.
             b.summen.netto = zahl("236.00");
             b.summen.brutto = zahl("274.05");
             b.summen.zahlbetrag = zahl("251.00");
         },
         {{"BR-CO-13",
           "Die Summe der Positionen 240,00 abz\xC3\xBCglich Nachl\xC3\xA4sse 10,00 "
           "zuz\xC3\xBCglich Zuschl\xC3\xA4ge 5,00 ergibt 235,00, die Rechnung nennt "
           "als Nettosumme 236,00."}}},
        {"net total of lines alone",
         [](Beleg& b) {
             // With no document allowances or charges, the groups are 19 %: 100.00 + 90.00 =
             // 190.00, taxed 36.10, and 7 %: 50.00, taxed 3.50.
             b.zuschlaege.clear();
             b.positionen[0].betrag = zahl("100.00");
             gruppe19(b).basis = zahl("190.00");
             gruppe19(b).steuer = zahl("36.10");
             gruppe7(b).basis = zahl("50.00");
             gruppe7(b).steuer = zahl("3.50");
             nachrechnen(b);
             // With neither allowances nor charges nor their stated sums, BR-CO-11 and BR-CO-12
             // have nothing to compare. BR-CO-13 then uses its shorter text, with the line sum
             // alone.
             b.summen.nachlaesse.reset();
             b.summen.zuschlaege.reset();
             // The net is 1.00 over 240.00, while gross 241.00 + 39.60 = 280.60 and due 280.60 -
             // 23.05 = 257.55 follow from it. Only the net is off.
             b.summen.netto = zahl("241.00");
             b.summen.brutto = zahl("280.60");
             b.summen.zahlbetrag = zahl("257.55");
         },
         {{"BR-CO-13",
           "Die Summe der Positionen ist 240,00, die Rechnung nennt als Nettosumme "
           "241,00."}}},
        {"VAT total",
         [](Beleg& b) {
             // The stated VAT is 1.00 over the groups' 38.05. Gross 235.00 + 39.05 = 274.05 and
             // due 274.05 - 23.05 = 251.00 follow from it.
             b.steuersummen[0].betrag = zahl("39.05");
             b.summen.brutto = zahl("274.05");
             b.summen.zahlbetrag = zahl("251.00");
         },
         {{"BR-CO-14",
           "Die Steuerbetr\xC3\xA4ge der einzelnen Steuers\xC3\xA4tze ergeben 38,05, "
           "die Rechnung nennt als Umsatzsteuer 39,05."}}},
        {"gross total",
         [](Beleg& b) {
             // The case of a gross total that forgot the VAT.
             b.summen.brutto = zahl("235.00");
             // 235.00 - 23.05 = 211.95, so the amount due matches the wrong gross and only
             // BR-CO-15 fires.
             b.summen.zahlbetrag = zahl("211.95");
         },
         {{"BR-CO-15",
           "Die Nettosumme 235,00 und die Umsatzsteuer 38,05 ergeben 273,05, die "
           "Rechnung nennt als Bruttosumme 235,00."}}},
        {"amount due",
         [](Beleg& b) { b.summen.zahlbetrag = zahl("251.00"); },
         {{"BR-CO-16",
           "Die Bruttosumme 273,05 abz\xC3\xBCglich Anzahlung 23,05 ergibt 250,00, "
           "die Rechnung nennt als Zahlungsbetrag 251,00."}}},
        {"amount due with rounding",
         [](Beleg& b) {
             // With a rounding of -0.05 the amount due must be 273.05 - 23.05 - 0.05 = 249.95, so
             // 250.00 breaks BR-CO-16.
             b.summen.rundung = zahl("-0.05");
             b.summen.zahlbetrag = zahl("250.00");
         },
         {{"BR-CO-16",
           "Die Bruttosumme 273,05 abz\xC3\xBCglich Anzahlung 23,05 zuz\xC3\xBCglich "
           "Rundung -0,05 ergibt 249,95, die Rechnung nennt als Zahlungsbetrag "
           "250,00."}}},
        {"amount due without prepayment",
         [](Beleg& b) {
             // Without a prepayment the amount due must equal the gross, 273.05.
             b.summen.vorausbezahlt.reset();
             b.summen.zahlbetrag = zahl("250.00");
         },
         {{"BR-CO-16",
           "Die Bruttosumme ist 273,05, die Rechnung nennt als Zahlungsbetrag "
           "250,00."}}},
        {"third-party payments count only in the extension",
         [](Beleg& b) {
             // Outside the extension the 10.00 is not added, so 250.00 still holds.
             b.fremdzahlungen = {{"Mobil", zahl("10.00"), std::nullopt}};
         },
         {}},
        {"extension: third-party payments are added",
         [](Beleg& b) {
             *b.spezifikation += "#conformant#urn:xeinkauf.de:kosit:extension:xrechnung_3.0";
             // Under the extension both payments add up: 273.05 - 23.05 + 6.00 + 4.00 = 260.00.
             b.fremdzahlungen = {{"Mobil", zahl("6.00"), std::nullopt},
                                 {"Mobil", zahl("4.00"), std::nullopt}};
             b.summen.zahlbetrag = zahl("260.00");
         },
         {}},
        {"extension: the amount due without them",
         [](Beleg& b) {
             *b.spezifikation += "#conformant#urn:xeinkauf.de:kosit:extension:xrechnung_3.0";
             // Under the extension the amount due is checked by BR-DEX-09 and not by BR-CO-16,
             // even with the same numbers.
             b.fremdzahlungen = {{"Mobil", zahl("10.00"), std::nullopt}};
         },
         {{"BR-DEX-09",
           "Die Bruttosumme 273,05 abz\xC3\xBCglich Anzahlung 23,05 zuz\xC3\xBCglich "
           "Betr\xC3\xA4ge f\xC3\xBCr Dritte 10,00 ergibt 260,00, die Rechnung nennt "
           "als Zahlungsbetrag 250,00."}}},
        {"totals the invoice does not state are not checked; its allowances and charges are",
         [](Beleg& b) { b.summen = Summen{}; },
         {{"BR-CO-11",
           "Die Nachl\xC3\xA4sse auf die Rechnung ergeben 10,00, die Rechnung nennt "
           "keine Summe der Nachl\xC3\xA4sse."},
          {"BR-CO-12",
           "Die Zuschl\xC3\xA4ge auf die Rechnung ergeben 5,00, die Rechnung nennt "
           "keine Summe der Zuschl\xC3\xA4ge."}}},
        // The reader reports such a text; the totals it is checked against are not checked, and
        // neither are those computed from it.
        {"a total that is no number",
         [](Beleg& b) {
             // A comma and "n/a" give no values. The net and gross checks, and the amount due
             // computed from the gross, all stay quiet, although 251.00 is off.
             b.summen.netto = zahl("236,00");
             b.summen.brutto = zahl("n/a");
             b.summen.zahlbetrag = zahl("251.00");
         },
         {}},
        {"no sum of lines: the net total is not checked either",
         [](Beleg& b) {
             // With no sum of lines, BR-CO-10 and BR-CO-13 have nothing to start from. BR-CO-15
             // still compares 236.00 + 38.05 = 274.05 with the stated gross 273.05.
             b.summen.positionen.reset();
             b.summen.netto = zahl("236.00");
         },
         {{"BR-CO-15",
           "Die Nettosumme 236,00 und die Umsatzsteuer 38,05 ergeben 274,05, die "
           "Rechnung nennt als Bruttosumme 273,05."}}},
    });
}

// Rounding to the cent is half up towards +infinity, on the exact sum: 0.005 goes up, -0.005
// goes up to 0.00.
TEST(Pruefe, RundungAufDenCent) {
    // Two line amounts, the stated sum of lines, and whether that sum must pass.
    struct Rundung {
        std::vector<std::string> zeilen;
        std::string summe;
        bool stimmt;
    };
    // Rounding works on the exact sum: 0.004 + 0.0049 = 0.0089 gives 0.01, though each line
    // rounded alone would give 0.00. 0.0049999 + 0.0000001 is exactly 0.005, which goes up to
    // 0.01. -20.005 goes up to -20.00.
    const std::vector<Rundung> faelle = {
        {{"10.005", "10.000"}, "20.01", true},
        {{"10.005", "10.000"}, "20.00", false},
        {{"-10.005", "-10.000"}, "-20.00", true},
        {{"-10.005", "-10.000"}, "-20.01", false},
        {{"0.1", "0.2"}, "0.30", true},
        {{"0.004", "0.0049"}, "0.01", true},
        {{"0.004", "0.0009"}, "0.00", true},
        {{"0.004", "0.0009"}, "0.01", false},
        {{"0.0049999", "0.0000001"}, "0.01", true},
    };
    for (const Rundung& f : faelle) {
        SCOPED_TRACE(f.zeilen[0] + " + " + f.zeilen[1] + " stated " + f.summe);
        Beleg b = grundbeleg();
        // With no VAT totals, no allowances and no stated totals but the sum of lines, BR-CO-10 is
        // the rule left to break.
        b.steuersummen.clear();
        b.zuschlaege.clear();
        b.summen = Summen{};
        b.positionen.resize(2);
        for (std::size_t i = 0; i < 2; ++i) {
            b.positionen[i].betrag = zahl(f.zeilen[i]);
            // With no price, the line amount check is skipped for the odd amounts these cases use.
            b.positionen[i].preis.reset();
            b.positionen[i].zuschlaege.clear();
        }
        b.summen.positionen = zahl(f.summe);
        const Befunde ist = pruefe(b);
        // Only the first finding's rule is compared, and it must be BR-CO-10.
        EXPECT_EQ(ist.empty(), f.stimmt);
        if (!ist.empty()) {
            EXPECT_EQ(ist[0].regel, "BR-CO-10");
        }
    }
}

// Each VAT group's tax may stray from its rate by 1.00 and no more, either way; each group's
// net amount may stray by 1.00 from its lines, charges and allowances of that rate.
TEST(Pruefe, Steuergruppen) {
    // Sets the 19 % group's tax and recomputes the totals, so the VAT total follows and only the
    // check against the rate can fire. 19 % of 180.00 is 34.20.
    const auto steuer19 = [](const char* steuer) {
        return [steuer](Beleg& b) {
            gruppe19(b).steuer = zahl(steuer);
            nachrechnen(b);
        };
    };
    // Sets a group's net without recomputing, since nachrechnen never reads a group's net.
    const auto basis = [](Steuergruppe& (*g)(Beleg&), const char* betrag) {
        return [g, betrag](Beleg& b) { g(b).basis = zahl(betrag); };
    };
    pruefefaelle({
        {"tax 1.00 above its rate", steuer19("35.20"), {}},
        {"tax 1.01 above its rate",
         steuer19("35.21"),
         {{"BR-CO-17",
           "19 % von 180,00 ergeben 34,20 Steuer, die Rechnung nennt 35,21; erlaubt "
           "ist eine Abweichung von h\xC3\xB6"
           "chstens 1,00."}}},
        {"tax 1.00 below its rate", steuer19("33.20"), {}},
        {"tax 1.01 below its rate",
         steuer19("33.19"),
         {{"BR-CO-17",
           "19 % von 180,00 ergeben 34,20 Steuer, die Rechnung nennt 33,19; erlaubt "
           "ist eine Abweichung von h\xC3\xB6"
           "chstens 1,00."}}},
        {"the rate's tax rounded half up: 7 % of 0.50 is 0.035, 0.04",
         [](Beleg& b) {
             // The 7 % group becomes 0.50 net with a tax of 1.05.
             gruppe7(b).basis = zahl("0.50");
             gruppe7(b).steuer = zahl("1.05");
             nachrechnen(b);
             // 400 x 0.125 / 100 = 0.50, and with the charge at 0.00 the 7 % lines and charges
             // give the group's 0.50. The second nachrechnen settles the totals on these lines.
             b.positionen[2].preis = zahl("0.125");
             b.positionen[2].betrag = zahl("0.50");
             b.zuschlaege[1].betrag = zahl("0.00");
             nachrechnen(b);
         },
         {{"BR-CO-17",
           "7 % von 0,50 ergeben 0,04 Steuer, die Rechnung nennt 1,05; erlaubt ist "
           "eine Abweichung von h\xC3\xB6"
           "chstens 1,00."}}},
        {"19 % net 1.00 above its lines", basis(gruppe19, "181.00"), {}},
        {"19 % net 1.01 above its lines",
         basis(gruppe19, "181.01"),
         {{"BR-S-08",
           "Die Positionen zum Steuersatz 19 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 180,00, die Rechnung nennt daf\xC3\xBCr 181,01."}}},
        {"7 % net 1.01 below its lines",
         basis(gruppe7, "53.99"),
         {{"BR-S-08",
           "Die Positionen zum Steuersatz 7 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 55,00, die Rechnung nennt daf\xC3\xBCr 53,99."}}},
        {"both rates off: a finding for each, in the order of the groups",
         [](Beleg& b) {
             // 2.00 under 180.00 and 2.00 over 55.00: each group is more than 1.00 off.
             gruppe19(b).basis = zahl("178.00");
             gruppe7(b).basis = zahl("57.00");
         },
         {{"BR-S-08",
           "Die Positionen zum Steuersatz 19 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 180,00, die Rechnung nennt daf\xC3\xBCr 178,00."},
          {"BR-S-08",
           "Die Positionen zum Steuersatz 7 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 55,00, die Rechnung nennt daf\xC3\xBCr 57,00."}}},
        {"a rate written 19.00 is the rate 19",
         [](Beleg& b) {
             // Rates compare as numbers, so 19.00, 19.0 and 19 are one rate and the line still
             // falls in the 19 % group.
             gruppe19(b).satz = zahl("19.00", "");
             b.positionen[1].satz = zahl("19.0", "");
         },
         {}},
        {"a line of the other rate belongs to the other group",
         [](Beleg& b) { b.positionen[1].satz = zahl("7", ""); },
         {{"BR-S-08",
           "Die Positionen zum Steuersatz 19 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 90,00, die Rechnung nennt daf\xC3\xBCr 180,00."},
          {"BR-S-08",
           "Die Positionen zum Steuersatz 7 % ergeben mit ihren Zuschl\xC3\xA4gen und "
           "Nachl\xC3\xA4ssen netto 145,00, die Rechnung nennt daf\xC3\xBCr 55,00."}}},
        {"a group without rate or net amount is not checked against them",
         [](Beleg& b) {
             // A group with no rate is not checked by rate, and one with no net is not compared
             // with its lines; neither gives a finding.
             gruppe19(b).satz.reset();
             gruppe7(b).basis.reset();
         },
         {}},
    });
}

// The categories without a rate: their lines and their tax, which must be 0.
TEST(Pruefe, SteuerkategorienOhneSatz) {
    // A category's code, the rule ids for its net and for its tax, and the words that name it in
    // findings.
    struct Kategorie {
        const char* code;
        const char* netto;
        const char* steuer;
        const char* name;
    };
    const std::vector<Kategorie> kategorien = {
        {"Z", "BR-Z-08", "BR-Z-09", "zum Nullsatz"},
        {"E", "BR-E-08", "BR-E-09", "ohne Steuer (steuerbefreit)"},
        {"AE", "BR-AE-08", "BR-AE-09", "mit Umkehr der Steuerschuld"},
        {"K", "BR-IC-08", "BR-IC-09", "der innergemeinschaftlichen Lieferung"},
        {"G", "BR-G-08", "BR-G-09", "der steuerfreien Ausfuhr"},
        {"O", "BR-O-08", "BR-O-09",
         "au\xC3\x9F"
         "erhalb des Steuerbereichs"},
    };
    for (const Kategorie& k : kategorien) {
        SCOPED_TRACE(k.code);
        // A fourth line of 30.00 in the category, with its group.
        const auto mitkategorie = [&k](Beleg& b, const char* basis, const char* steuer) {
            Position p = b.positionen[0];
            p.kennung = "4";
            p.menge = zahl("1", "C62");
            p.preis = zahl("30.00");
            p.betrag = zahl("30.00");
            p.kategorie = k.code;
            // Category O has no rate; each other category gets the rate 0.
            p.satz = std::string(k.code) == "O" ? Zahlfeld() : zahl("0", "");
            b.positionen.push_back(p);
            Steuergruppe g;
            g.kategorie = k.code;
            g.satz = p.satz;
            g.basis = zahl(basis);
            g.steuer = zahl(steuer);
            // The group joins after the two S groups. nachrechnen then counts its tax in the VAT
            // total.
            b.steuersummen[0].gruppen.push_back(g);
            nachrechnen(b);
        };
        // Copied to a std::string so the expected texts can be joined with +.
        const std::string name = k.name;
        pruefefaelle({
            {"as it should be", [&](Beleg& b) { mitkategorie(b, "30.00", "0.00"); }, {}},
            {"a rate other than the line's does not matter",
             [&](Beleg& b) {
                 mitkategorie(b, "30.00", "0.00");
                 // These groups go by category and not by rate, so the line's rate 0.00 gives no
                 // finding, even against an O group with no rate.
                 b.positionen[3].satz = zahl("0.00", "");
             },
             {}},
            {"net 1.01 above its lines",
             [&](Beleg& b) { mitkategorie(b, "31.01", "0.00"); },
             {{k.netto, "Die Positionen " + name +
                            " ergeben mit ihren Zuschl\xC3\xA4gen und Nachl\xC3\xA4ssen netto "
                            "30,00, die Rechnung nennt daf\xC3\xBCr 31,01."}}},
            {"a tax on it",
             [&](Beleg& b) { mitkategorie(b, "30.00", "0.50"); },
             {{k.steuer, "Auf die Positionen " + name +
                             " f\xC3\xA4llt keine Steuer an, die Rechnung nennt daf\xC3\xBCr "
                             "0,50."}}},
            {"a tax below a cent is 0", [&](Beleg& b) { mitkategorie(b, "30.00", "0.004"); }, {}},
        });
    }
}

// The categories of the Canary Islands and of Ceuta and Melilla go by rate, like S.
TEST(Pruefe, SteuerkategorienMitSatz) {
    // The same reference invoice in category L and then M must pass, as S does. Then its 7 % group
    // breaks the category's own net rule.
    for (const auto& [code, id, name] :
         {std::tuple{"L", "BR-AF-08", " (IGIC, Kanarische Inseln)"},
          std::tuple{"M", "BR-AG-08", " (IPSI, Ceuta und Melilla)"}}) {
        SCOPED_TRACE(code);
        Beleg b = grundbeleg();
        for (Position& p : b.positionen) {
            p.kategorie = code;
        }
        for (Zuschlag& z : b.zuschlaege) {
            z.kategorie = code;
        }
        for (Steuergruppe& g : b.steuersummen[0].gruppen) {
            g.kategorie = code;
        }
        EXPECT_EQ(pruefe(b), Befunde{});
        // 5.00 over the 55.00 of the 7 % line and charge.
        gruppe7(b).basis = zahl("60.00");
        EXPECT_EQ(pruefe(b),
                  (Befunde{{id, "Die Positionen zum Steuersatz 7 %" + std::string(name) +
                                    " ergeben mit ihren Zuschl\xC3\xA4gen und Nachl\xC3\xA4ssen "
                                    "netto 55,00, die Rechnung nennt daf\xC3\xBCr 60,00."}}));
    }
}

TEST(Pruefe, Pflichtangaben) {
    pruefefaelle({
        {"no number",
         [](Beleg& b) { b.nummer.reset(); },
         {{"BR-02", "Die Rechnung hat keine Rechnungsnummer."}}},
        {"a blank number",
         [](Beleg& b) { b.nummer = " \n"; },
         {{"BR-02", "Die Rechnung hat keine Rechnungsnummer."}}},
        {"no date",
         [](Beleg& b) { b.datum = ""; },
         {{"BR-03", "Die Rechnung hat kein Rechnungsdatum."}}},
        {"no seller",
         [](Beleg& b) { b.verkaeufer.name.reset(); },
         {{"BR-06", "Die Rechnung nennt den Namen des Verk\xC3\xA4ufers nicht."}}},
        {"no buyer",
         [](Beleg& b) { b.kaeufer.name.reset(); },
         {{"BR-07", "Die Rechnung nennt den Namen des K\xC3\xA4ufers nicht."}}},
        {"no lines: the sums of lines are not checked either",
         [](Beleg& b) { b.positionen.clear(); },
         {{"BR-16", "Die Rechnung enth\xC3\xA4lt keine Positionen."}}},
        {"all missing, in the order of the rules",
         [](Beleg& b) {
             b.nummer.reset();
             b.datum.reset();
             b.verkaeufer = Partei{};
             // The seller's tax number is put back so BR-DE-16 stays out of the findings.
             b.verkaeufer.steuern = {{"DE123456789", "VAT"}};
             b.kaeufer = Partei{};
             b.positionen.clear();
         },
         {{"BR-02", "Die Rechnung hat keine Rechnungsnummer."},
          {"BR-03", "Die Rechnung hat kein Rechnungsdatum."},
          {"BR-06", "Die Rechnung nennt den Namen des Verk\xC3\xA4ufers nicht."},
          {"BR-07", "Die Rechnung nennt den Namen des K\xC3\xA4ufers nicht."},
          {"BR-16", "Die Rechnung enth\xC3\xA4lt keine Positionen."}}},
    });
}

// A line's amount against quantity x price / base quantity + charges - allowances: 0.02 off
// passes, 0.03 does not.
TEST(Pruefe, Positionen) {
    // A line at a new amount; its VAT group stays within 1.00.
    const auto betrag = [](std::size_t zeile, const char* neu) {
        // The rule allows the stated amount to differ by up to 0.02 from 2 x 50.00 = 100.00.
        return [zeile, neu](Beleg& b) {
            b.positionen[zeile].betrag = zahl(neu);
            nachrechnen(b);
        };
    };
    pruefefaelle({
        {"0.02 above", betrag(0, "100.02"), {}},
        {"0.02 below", betrag(0, "99.98"), {}},
        {"0.03 above",
         betrag(0, "100.03"),
         {{"PEPPOL-EN16931-R120",
           "Position 1: Menge 2 mal Preis 50,00 ergibt 100,00, die Position nennt 100,03."}}},
        {"0.03 below, with its allowance",
         betrag(1, "89.97"),
         {{"PEPPOL-EN16931-R120",
           "Position 2: Menge 1 mal Preis 100,00 abz\xC3\xBCglich Nachl\xC3\xA4sse 10,00 ergibt "
           "90,00, die Position nennt 89,97."}}},
        {"per base quantity",
         betrag(2, "50.03"),
         {{"PEPPOL-EN16931-R120",
           "Position 3: Menge 400 mal Preis 12,50 je 100 ergibt 50,00, die Position nennt "
           "50,03."}}},
        {"a line charge",
         [](Beleg& b) {
             // Marked as a charge it is added: 2 x 50.00 + 2.50 = 102.50, against the stated
             // 100.00.
             Zuschlag z;
             z.zuschlag = true;
             z.betrag = zahl("2.50");
             b.positionen[0].zuschlaege = {z};
         },
         {{"PEPPOL-EN16931-R120",
           "Position 1: Menge 2 mal Preis 50,00 zuz\xC3\xBCglich Zuschl\xC3\xA4ge 2,50 ergibt "
           "102,50, die Position nennt 100,00."}}},
        // 3000 x 1.00 per 3 is 1000.00; a price per piece rounded to the cent first (0.33)
        // would make it 990.00.
        {"a price per base quantity that is no whole cent",
         [](Beleg& b) {
             // 3000 x 1.00 / 3 = 1000.00. The 7 % group becomes 1000.00 + 5.00 = 1005.00, taxed
             // 70.35.
             b.positionen[2].menge = zahl("3000", "C62");
             b.positionen[2].preis = zahl("1.00");
             b.positionen[2].basismenge = zahl("3", "C62");
             b.positionen[2].betrag = zahl("1000.00");
             gruppe7(b).basis = zahl("1005.00");
             gruppe7(b).steuer = zahl("70.35");
             nachrechnen(b);
         },
         {}},
        {"a sub-line is a line too",
         [](Beleg& b) {
             Position u = b.positionen[0];
             u.kennung = "1.1";
             u.betrag = zahl("99.00");
             b.positionen[0].unterpositionen = {u};
         },
         {{"PEPPOL-EN16931-R120",
           "Position 1.1: Menge 2 mal Preis 50,00 ergibt 100,00, die Position nennt 99,00."}}},
        {"no quantity, no price or a base quantity 0: not checked",
         [](Beleg& b) {
             b.positionen[0].menge.reset();
             b.positionen[0].betrag = zahl("1.00");
             b.positionen[1].preis = zahl("zehn");
             b.positionen[1].betrag = zahl("2.00");
             b.positionen[2].basismenge = zahl("0", "C62");
             b.positionen[2].betrag = zahl("3.00");
             // The VAT groups no longer match these lines.
             gruppe19(b).basis = zahl("-7.00");
             gruppe19(b).steuer = zahl("-1.33");
             gruppe7(b).basis = zahl("8.00");
             gruppe7(b).steuer = zahl("0.56");
             nachrechnen(b);
         },
         {}},
    });
}

TEST(Pruefe, Zahlung) {
    // Replaces the IBAN of the first payment means, code 58 in the reference invoice.
    const auto konto = [](const char* iban) {
        return [iban](Beleg& b) { b.zahlungswege[0].konto->iban = iban; };
    };
    pruefefaelle({
        {"an IBAN with blanks and small letters", konto("de02 1203 0000 0000 2020 51"), {}},
        {"a credit transfer without account number",
         konto(""),
         {{"BR-61",
           "F\xC3\xBCr die Zahlung per SEPA-\xC3\x9C"
           "berweisung (Code 58) nennt die Rechnung kein Konto des "
           "Zahlungsempf\xC3\xA4ngers."}}},
        {"a check digit off",
         konto("DE02120300000000202052"),
         {{"IBAN",
           "Die IBAN DE02120300000000202052 ist ung\xC3\xBCltig: ihre Pr\xC3\xBC"
           "fziffern stimmen nicht."}}},
        {"two digits swapped",
         konto("DE02120300000000200251"),
         {{"IBAN",
           "Die IBAN DE02120300000000200251 ist ung\xC3\xBCltig: ihre Pr\xC3\xBC"
           "fziffern stimmen nicht."}}},
        {"no IBAN at all",
         konto("1234567890"),
         {{"IBAN",
           "Die IBAN 1234567890 ist ung\xC3\xBCltig: sie besteht nicht aus "
           "L\xC3\xA4nderkennung, Pr\xC3\xBC"
           "fziffern und Kontonummer."}}},
        {"another country's IBAN", konto("GB82WEST12345698765432"), {}},
        {"a non-SEPA transfer needs an account but no IBAN",
         [](Beleg& b) {
             // Code 30 needs an account, but its number is not held to the IBAN form.
             b.zahlungswege[0].code = "30";
             b.zahlungswege[0].konto->iban = "1234567890";
         },
         {}},
        {"code 30 without account",
         [](Beleg& b) {
             // With no account number, code 30 breaks BR-61 too, with its own wording.
             b.zahlungswege[0].code = "30";
             b.zahlungswege[0].konto->iban.reset();
         },
         {{"BR-61",
           "F\xC3\xBCr die Zahlung per \xC3\x9C"
           "berweisung (Code 30) nennt die Rechnung kein Konto des "
           "Zahlungsempf\xC3\xA4ngers."}}},
    });
}

// Only an XRechnung is held to these; the same faults in another invoice give no finding.
TEST(Pruefe, XRechnung) {
    // Kept in a variable because they run twice. Once on the XRechnung with their findings, then
    // on a plain EN 16931 invoice, where none may appear.
    const std::vector<Fall> faelle = {
        {"no payment means",
         [](Beleg& b) { b.zahlungswege.clear(); },
         {{"BR-DE-1", "Die Rechnung nennt keine Zahlungsart."}}},
        {"no Leitweg-ID",
         [](Beleg& b) { b.kaeuferreferenz.reset(); },
         {{"BR-DE-15", "Die Rechnung nennt keine K\xC3\xA4uferreferenz (Leitweg-ID)."}}},
        {"no tax registration of the seller",
         [](Beleg& b) {
             // An empty VAT number counts as none.
             b.verkaeufer.steuern = {{"", "VAT"}};
         },
         {{"BR-DE-16",
           "Die Rechnung nennt weder die Umsatzsteuer-Identifikationsnummer noch die "
           "Steuernummer des Verk\xC3\xA4ufers noch einen Steuervertreter."}}},
        {"a discount line of another form",
         [](Beleg& b) {
             // The second discount line's percentage has one digit and no decimals.
             b.zahlungsbedingungen = {
                 "#SKONTO#TAGE=14#PROZENT=2.00#\n#SKONTO#TAGE=30#PROZENT=1#\n"};
         },
         {{"BR-DE-18",
           "Die Skontoangabe \xE2\x80\x9E#SKONTO#TAGE=30#PROZENT=1#\xE2\x80\x9C hat "
           "nicht die Form #SKONTO#TAGE=n#PROZENT=n.nn#."}}},
        {"discount lines without the last line break",
         [](Beleg& b) { b.zahlungsbedingungen = {"#SKONTO#TAGE=14#PROZENT=2.00#"}; },
         {{"BR-DE-18",
           "Die Zahlungsbedingungen mit Skontoangaben enden nicht mit einem "
           "Zeilenumbruch."}}},
        {"a credit transfer with a card",
         [](Beleg& b) {
             // A card added to a credit transfer breaks BR-DE-23, though the account is still
             // there.
             b.zahlungswege[0].karte = Karte{"1234", "VISA", "M. Muster"};
         },
         {{"BR-DE-23",
           "Bei \xC3\x9C"
           "berweisung (Code 58) muss die Rechnung Kontoangaben nennen und darf "
           "keine Karten- oder Lastschriftangaben enthalten."}}},
        {"a card payment with an account",
         [](Beleg& b) { b.zahlungswege[0].code = "48"; },
         {{"BR-DE-24",
           "Bei Kartenzahlung (Code 48) muss die Rechnung Kartenangaben nennen und "
           "darf keine Konto- oder Lastschriftangaben enthalten."}}},
        {"a direct debit with the payee's account",
         [](Beleg& b) {
             // Code 59 keeps the payee's account from the reference invoice beside the direct
             // debit.
             b.zahlungswege[0].code = "59";
             b.zahlungswege[0].lastschrift = Lastschrift{"M-1", "DE02120300000000202051"};
         },
         {{"BR-DE-25",
           "Bei Lastschrift (Code 59) muss die Rechnung Lastschriftangaben nennen und "
           "darf keine Konto- oder Kartenangaben enthalten."}}},
    };
    pruefefaelle(faelle);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + ", not an XRechnung");
        Beleg b = grundbeleg();
        // The specification changes before the case's own change.
        b.spezifikation = "urn:cen.eu:en16931:2017";
        f.aendern(b);
        EXPECT_EQ(pruefe(b), Befunde{});
    }
    pruefefaelle({
        {"payment terms without discount lines",
         [](Beleg& b) { b.zahlungsbedingungen = {"14 Tage netto"}; },
         {}},
        {"a discount line with its base amount",
         [](Beleg& b) {
             // A base amount part, CRLF line ends and a free text line after the discount lines
             // are all accepted.
             b.zahlungsbedingungen = {
                 "#SKONTO#TAGE=7#PROZENT=3.00#BASISBETRAG=-20.00#\r\n#SKONTO#TAGE=14#PROZENT=2.00#"
                 "\r\nDanach netto.\n"};
         },
         {}},
        {"no tax registration of a seller outside the scope of VAT",
         [](Beleg& b) {
             // One line of category O, with its group at 100.00 and tax 0.00, leaves nothing
             // subject to VAT. The seller needs no tax number then.
             b.verkaeufer.steuern.clear();
             b.zuschlaege.clear();
             b.positionen.resize(1);
             b.positionen[0].kategorie = "O";
             b.positionen[0].satz.reset();
             Steuergruppe g;
             g.kategorie = "O";
             g.basis = zahl("100.00");
             g.steuer = zahl("0.00");
             b.steuersummen[0].gruppen = {g};
             nachrechnen(b);
         },
         {}},
        {"a tax representative instead of the seller's numbers",
         [](Beleg& b) {
             b.verkaeufer.steuern.clear();
             // Even an empty tax representative keeps BR-DE-16 quiet.
             b.steuervertreter = Partei{};
         },
         {}},
        {"a card payment as it should be",
         [](Beleg& b) {
             // Code 54 with a card and no account passes.
             b.zahlungswege[0].code = "54";
             b.zahlungswege[0].konto.reset();
             b.zahlungswege[0].karte = Karte{"1234", "VISA", "M. Muster"};
         },
         {}},
        {"a direct debit as it should be",
         [](Beleg& b) {
             // Code 59 with a mandate and no account passes.
             b.zahlungswege[0].code = "59";
             b.zahlungswege[0].konto.reset();
             b.zahlungswege[0].lastschrift = Lastschrift{"M-1", "DE02120300000000202051"};
         },
         {}},
    });
}

// MINIMUM and BASIC WL carry no lines, so pruefe reports the profile in one PROFIL finding instead
// of BR-16.
TEST(Pruefe, Profile) {
    for (const auto& [kennung, name] :
         {std::pair{"urn:factur-x.eu:1p0:minimum", "MINIMUM"},
          std::pair{"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basicwl", "BASIC WL"}}) {
        SCOPED_TRACE(kennung);
        Beleg b = grundbeleg();
        b.spezifikation = kennung;
        b.positionen.clear();
        // Its lines are missing by design: that, and not a missing line, is the finding.
        EXPECT_EQ(pruefe(b), (Befunde{{"PROFIL", "Das Profil " + std::string(name) +
                                                     " ist keine vollst\xC3\xA4ndige Rechnung: es "
                                                     "enth\xC3\xA4lt keine Positionen."}}));
    }
}

// Figures beyond what an exact calculation holds end the rule they are in with a finding that
// says so; the other rules are checked as ever.
TEST(Pruefe, ZuGrosseZahlen) {
    // 36 nines make a figure too big for an exact calculation.
    const std::string riesig(36, '9');
    const std::string zugross = "Die Betr\xC3\xA4ge sind zu gro\xC3\x9F, um sie nachzurechnen.";
    pruefefaelle({
        {"a sum beyond 36 digits",
         [&](Beleg& b) {
             // The sums of lines and allowances in these cases end BR-CO-10, BR-CO-11 and BR-CO-13
             // with the too-big finding. The amount due of 251.00 still breaks BR-CO-16 as usual.
             b.summen.positionen = zahl(riesig);
             b.summen.nachlaesse = zahl("-" + riesig);
             b.summen.zahlbetrag = zahl("251.00");
         },
         {{"BR-CO-10", zugross},
          {"BR-CO-11", zugross},
          {"BR-CO-13", zugross},
          {"BR-CO-16",
           "Die Bruttosumme 273,05 abz\xC3\xBCglich Anzahlung 23,05 ergibt 250,00, "
           "die Rechnung nennt als Zahlungsbetrag 251,00."}}},
        {"a product beyond 36 digits",
         [&](Beleg& b) {
             // 10^20 x 10^20 = 10^40, 41 digits, so only the line check gives the too-big finding.
             b.positionen[0].menge = zahl("1" + std::string(20, '0'), "C62");
             b.positionen[0].preis = zahl("1" + std::string(20, '0'));
         },
         {{"PEPPOL-EN16931-R120", zugross}}},
    });
}

}  // namespace
}  // namespace test
}  // namespace tolvek
