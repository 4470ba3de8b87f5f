// The GiroCode's content: only for the transfer the invoice asks for, line by line as the
// banking apps read it.
#include "zahlcode/girocode.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvek {
namespace {

// A baseline invoice that yields a code: type 380, EUR, transfer code 58, an IBAN with blanks, the
// seller's name and a BIC; each case changes one thing.
Beleg rechnung() {
    Beleg b;
    b.nummer = "R-2025-17";
    b.art = "380";
    b.waehrung = "EUR";
    b.verkaeufer.name = "Lieferant GmbH";
    // The amount as its text, its parsed decimal and its currency.
    b.summen.zahlbetrag = Zahl{"1234.5", Dezimal::lies("1234.5"), "EUR"};
    Zahlungsweg w;
    w.code = "58";
    w.konto = Konto{"DE02 1203 0000 0000 2020 51", "Lieferant GmbH", "BYLADEM1001"};
    b.zahlungswege = {w};
    return b;
}

// The first four payload lines, shared by every code; each case lists only what follows them.
const std::string kopf = "BCD\n002\n1\nSCT\n";

// aendere edits the baseline before girocode runs.
struct Fall {
    const char* name;
    std::function<void(Beleg&)> aendere;
    const char* nutzlast;  // nullptr: no code
};

class Girocodefall : public testing::TestWithParam<Fall> {};

TEST_P(Girocodefall, NutzlastOderKeinCode) {
    Beleg b = rechnung();
    GetParam().aendere(b);
    const std::optional<Girocode> g = girocode(b);
    if (GetParam().nutzlast == nullptr) {
        // The message is only streamed when the check fails, that is when g holds a value, so g->
        // is never applied to an empty optional.
        EXPECT_FALSE(g.has_value()) << g->nutzlast;
        return;
    }
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->nutzlast, kopf + GetParam().nutzlast);
}

// After the header the lines are BIC, name, IBAN without blanks, "EUR" with the amount, an empty
// line, the reference and the text. A BIC of the wrong form gives an empty line. A valid RF
// reference fills the reference line without blanks and drops the text line; one with a wrong
// check digit goes to the text instead. Text is trimmed and a line break becomes a blank; without
// a purpose it is "Rechnung " plus the number.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Girocodefall,
    testing::Values(
        Fall{"MitBic", [](Beleg&) {},
             "BYLADEM1001\nLieferant GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nRechnung "
             "R-2025-17"},
        Fall{"OhneBic", [](Beleg& b) { b.zahlungswege[0].konto->bic.reset(); },
             "\nLieferant GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nRechnung R-2025-17"},
        Fall{"BicFalscherForm", [](Beleg& b) { b.zahlungswege[0].konto->bic = "BYLA-DEM1"; },
             "\nLieferant GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nRechnung R-2025-17"},
        Fall{"RfReferenzStrukturiertOhneTextzeile",
             [](Beleg& b) { b.zahlungswege[0].verwendungszweck = "RF18 5390 0754 7034"; },
             "BYLADEM1001\nLieferant GmbH\nDE02120300000000202051\nEUR1234.50\n\nRF18539007547034"},
        Fall{"RfMitFalscherPruefzifferAlsText",
             [](Beleg& b) { b.zahlungswege[0].verwendungszweck = "RF19539007547034"; },
             "BYLADEM1001\nLieferant "
             "GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nRF19539007547034"},
        Fall{"VerwendungszweckAlsText",
             [](Beleg& b) { b.zahlungswege[0].verwendungszweck = "  Kd 4711\nRe 17 "; },
             "BYLADEM1001\nLieferant GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nKd 4711 Re 17"},
        Fall{"ZahlungsempfaengerVorVerkaeufer",
             [](Beleg& b) {
                 // A payee's name takes the place of the seller's.
                 b.zahlungsempfaenger = Partei{};
                 b.zahlungsempfaenger->name = "Factoring GmbH";
             },
             "BYLADEM1001\nFactoring GmbH\nDE02120300000000202051\nEUR1234.50\n\n\nRechnung "
             "R-2025-17"},
        Fall{
            "BetragGerundet",
            [](Beleg& b) {
                // 0.005 rounds up to 0.01, so it still gets a code, while 0.004 below rounds to
                // zero and gets none.
                b.summen.zahlbetrag = Zahl{"0.005", Dezimal::lies("0.005"), "EUR"};
            },
            "BYLADEM1001\nLieferant GmbH\nDE02120300000000202051\nEUR0.01\n\n\nRechnung R-2025-17"},
        Fall{"HoechstbetragNochMitCode",
             [](Beleg& b) {
                 // 999999999.99 is the largest amount shown with a code; 1000000000 further down
                 // gets none.
                 b.summen.zahlbetrag = Zahl{"999999999.99", Dezimal::lies("999999999.99"), "EUR"};
             },
             "BYLADEM1001\nLieferant GmbH\nDE02120300000000202051\nEUR999999999.99\n\n\nRechnung "
             "R-2025-17"},
        Fall{"ErsterTauglicherWegZaehlt",
             [](Beleg& b) {
                 // A direct debit (59) and an IBAN with a wrong check digit are passed over; the
                 // third way, code 30, is taken, its lowercase spaced IBAN written upper case
                 // without blanks.
                 Zahlungsweg lastschrift;
                 lastschrift.code = "59";
                 lastschrift.konto = Konto{"DE89370400440532013000", std::nullopt, std::nullopt};
                 Zahlungsweg kaputt = b.zahlungswege[0];
                 kaputt.konto->iban = "DE03120300000000202051";
                 Zahlungsweg zweiter = b.zahlungswege[0];
                 zweiter.code = "30";
                 zweiter.konto->iban = "de89 3704 0044 0532 0130 00";
                 b.zahlungswege = {lastschrift, kaputt, zweiter};
             },
             "BYLADEM1001\nLieferant GmbH\nDE89370400440532013000\nEUR1234.50\n\n\nRechnung "
             "R-2025-17"},
        Fall{"Lastschrift", [](Beleg& b) { b.zahlungswege[0].code = "59"; }, nullptr},
        Fall{"Gutschrift", [](Beleg& b) { b.gutschrift = true; }, nullptr},
        Fall{"Gutschriftsart381", [](Beleg& b) { b.art = "381"; }, nullptr},
        Fall{"Franken", [](Beleg& b) { b.waehrung = "CHF"; }, nullptr},
        Fall{"NullEuro",
             [](Beleg& b) {
                 b.summen.zahlbetrag = Zahl{"0.00", Dezimal::lies("0.00"), "EUR"};
             },
             nullptr},
        Fall{"UnterEinemCent",
             [](Beleg& b) {
                 b.summen.zahlbetrag = Zahl{"0.004", Dezimal::lies("0.004"), "EUR"};
             },
             nullptr},
        Fall{"Negativ",
             [](Beleg& b) {
                 b.summen.zahlbetrag = Zahl{"-5", Dezimal::lies("-5"), "EUR"};
             },
             nullptr},
        Fall{"UeberHoechstbetrag",
             [](Beleg& b) {
                 b.summen.zahlbetrag = Zahl{"1000000000", Dezimal::lies("1000000000"), "EUR"};
             },
             nullptr},
        Fall{"BetragKeineZahl",
             [](Beleg& b) {
                 // An amount with no parsed decimal gets no code, whatever its text.
                 b.summen.zahlbetrag = Zahl{"12,50", std::nullopt, "EUR"};
             },
             nullptr},
        Fall{"IbanPruefzifferFalsch",
             [](Beleg& b) { b.zahlungswege[0].konto->iban = "DE03120300000000202051"; }, nullptr},
        Fall{"OhneKonto", [](Beleg& b) { b.zahlungswege[0].konto.reset(); }, nullptr},
        Fall{"OhneNamen", [](Beleg& b) { b.verkaeufer.name.reset(); }, nullptr}),
    [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Lengths count characters, not bytes, and a cut never splits one.
TEST(Girocode, NameUndTextZaehlenZeichen) {
    // The name is 71 characters but 73 bytes; the purpose is 141 characters with a three-byte euro
    // sign.
    Beleg b = rechnung();
    b.verkaeufer.name = std::string(69, 'N') + "\xC3\xA4\xC3\xB6";
    b.zahlungswege[0].verwendungszweck = std::string(139, 'x') + "\xE2\x82\xAC" + "Z";
    const std::optional<Girocode> g = girocode(b);
    ASSERT_TRUE(g.has_value());
    // Cut at 70 characters: 69 N and the whole ä, never half of it.
    EXPECT_EQ(g->empfaenger, std::string(69, 'N') + "\xC3\xA4");
    // Cut at 140 characters: the euro sign stays whole and the Z is dropped.
    EXPECT_EQ(g->verwendung, std::string(139, 'x') + "\xE2\x82\xAC");
    EXPECT_EQ(g->nutzlast, kopf + "BYLADEM1001\n" + g->empfaenger +
                               "\nDE02120300000000202051\nEUR1234.50\n\n\n" + g->verwendung);
    // The shown amount uses a comma and the currency behind it, unlike the payload's "EUR1234.50".
    EXPECT_EQ(g->betrag, "1234,50 EUR");
    EXPECT_EQ(g->iban, "DE02120300000000202051");
}

}  // namespace
}  // namespace tolvek
