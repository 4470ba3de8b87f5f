// The settlement: allowances and charges, the VAT breakdown, payments by others and the totals.
#include <cstddef>
#include <string>
#include <string_view>

#include "beleg/lesen.h"

namespace tolvek::lesen {

namespace {

// xs:boolean: "true" or "1", white space around allowed.
bool wahr(const std::string& t) {
    // Trims by finding the first and last character that is not white space; a text that is empty
    // or all white space has no first one and reads false. For example, " 1\n" gives a = 1 and e =
    // 1, so w is "1" and the result is true. The comparison is case-sensitive, so "TRUE" reads
    // false.
    const std::size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) {
        return false;
    }
    const std::size_t e = t.find_last_not_of(" \t\r\n");
    const std::string_view w = std::string_view(t).substr(a, e - a + 1);
    return w == "true" || w == "1";
}

// The one name a finding gives the n-th thing of a kind ("Steuergruppe 2").
std::string nummeriert(const char* was, std::size_t n) {
    return std::string(was) + " " + std::to_string(n);
}

// Gathers the child nodes first and converts them only after the loop, so each amount is read once
// and carries the place name. Only the first cac:TaxCategory is looked into; any later one is
// passed over whole.
Steuergruppe steuergruppe(const Lauf& l, pugi::xml_node s, const std::string& ort) {
    Steuergruppe g;
    pugi::xml_node basis;
    pugi::xml_node steuer;
    pugi::xml_node satz;
    bool kategoriegesehen = false;
    for (const pugi::xml_node k : s.children()) {
        if (ist(k, "cbc:TaxableAmount")) {
            erstes(basis, k);
        } else if (ist(k, "cbc:TaxAmount")) {
            erstes(steuer, k);
        } else if (ist(k, "cac:TaxCategory") && !kategoriegesehen) {
            kategoriegesehen = true;
            for (const pugi::xml_node c : k.children()) {
                if (ist(c, "cbc:ID")) {
                    erstes(g.kategorie, c);
                } else if (ist(c, "cbc:Percent")) {
                    erstes(satz, c);
                } else if (ist(c, "cbc:TaxExemptionReasonCode")) {
                    erstes(g.befreiungscode, c);
                } else if (ist(c, "cbc:TaxExemptionReason")) {
                    erstes(g.befreiungsgrund, c);
                }
            }
        }
    }
    // The rate has no unit attribute, hence nullptr where the amounts name currencyID.
    g.basis = l.zahl(basis, "currencyID", "Steuerbasis", ort);
    g.steuer = l.zahl(steuer, "currencyID", "Steuerbetrag", ort);
    g.satz = l.zahl(satz, nullptr, "Steuersatz", ort);
    return g;
}

Steuersumme steuersumme(const Lauf& l, pugi::xml_node t) {
    // This total's 1-based number: it is counted before the result is stored, because abrechnung
    // pushes it only after this returns. With one total already stored, nummer is 2.
    const std::size_t nummer = l.beleg.steuersummen.size() + 1;
    Steuersumme s;
    pugi::xml_node betrag;
    for (const pugi::xml_node k : t.children()) {
        if (ist(k, "cbc:TaxAmount")) {
            erstes(betrag, k);
        } else if (ist(k, "cac:TaxSubtotal")) {
            // The group's number within this total, with the total's number added only from the
            // second total on. A document with one TaxTotal names "Steuergruppe 1"; its second
            // TaxTotal names "Steuergruppe 1, Steuersumme 2".
            std::string ort = nummeriert("Steuergruppe", s.gruppen.size() + 1);
            if (nummer > 1) {
                ort += ", " + nummeriert("Steuersumme", nummer);
            }
            s.gruppen.push_back(steuergruppe(l, k, ort));
        }
    }
    // The first total's amount gets an empty place name, in keeping with the groups above.
    s.betrag = l.zahl(betrag, "currencyID", "Summe der Umsatzsteuer",
                      nummer > 1 ? nummeriert("Steuersumme", nummer) : std::string());
    return s;
}

Fremdzahlung fremdzahlung(const Lauf& l, pugi::xml_node p) {
    Fremdzahlung f;
    pugi::xml_node betrag;
    for (const pugi::xml_node k : p.children()) {
        if (ist(k, "cbc:ID")) {
            erstes(f.kennung, k);
        } else if (ist(k, "cbc:PaidAmount")) {
            erstes(betrag, k);
        } else if (ist(k, "cbc:InstructionID")) {
            erstes(f.art, k);
        }
    }
    // Numbered by the payments already stored plus one, which holds because abrechnung appends
    // this payment only after it returns.
    f.betrag = l.zahl(betrag, "currencyID", "gezahlter Betrag",
                      nummeriert("Zahlung eines Dritten", l.beleg.fremdzahlungen.size() + 1));
    return f;
}

// The totals in the order UBL writes them, each with the name a finding gives it.
struct Summenfeld {
    const char* element;
    // The Summen member this element fills, so one loop serves all eight totals.
    Zahlfeld Summen::*feld;
    const char* begriff;
};
constexpr Summenfeld kSummen[] = {
    {"cbc:LineExtensionAmount", &Summen::positionen, "Summe der Positionen"},
    {"cbc:TaxExclusiveAmount", &Summen::netto, "Gesamtbetrag ohne Umsatzsteuer"},
    {"cbc:TaxInclusiveAmount", &Summen::brutto, "Gesamtbetrag mit Umsatzsteuer"},
    {"cbc:AllowanceTotalAmount", &Summen::nachlaesse, "Summe der Nachl\xC3\xA4sse"},
    {"cbc:ChargeTotalAmount", &Summen::zuschlaege, "Summe der Zuschl\xC3\xA4ge"},
    {"cbc:PrepaidAmount", &Summen::vorausbezahlt, "Vorauszahlung"},
    {"cbc:PayableRoundingAmount", &Summen::rundung, "Rundungsbetrag"},
    {"cbc:PayableAmount", &Summen::zahlbetrag, "Zahlbetrag"},
};

// Each child is matched against the table by element name. The break ends the search at the
// matching row, and children named in no row are skipped.
Summen summen(const Lauf& l, pugi::xml_node t) {
    Summen s;
    for (const pugi::xml_node k : t.children()) {
        for (const Summenfeld& f : kSummen) {
            if (ist(k, f.element)) {
                // Only the first element of each kind is read; a repeated one is ignored.
                if (!(s.*f.feld)) {
                    s.*f.feld = l.zahl(k, "currencyID", f.begriff);
                }
                break;
            }
        }
    }
    return s;
}

}  // namespace

// The kind is decided only after the loop, since ChargeIndicator may stand anywhere among the
// children. It defaults to false, an allowance, when none is given; a repeated indicator
// overwrites the earlier one. Only the first cac:TaxCategory is read.
Zuschlag zuschlag(const Lauf& l, pugi::xml_node ac, std::size_t nummer, std::string_view position) {
    Zuschlag z;
    pugi::xml_node betrag;
    pugi::xml_node basis;
    pugi::xml_node prozent;
    pugi::xml_node satz;
    bool kategoriegesehen = false;
    for (const pugi::xml_node k : ac.children()) {
        const std::string_view name = k.name();
        if (name == "cbc:ChargeIndicator") {
            z.zuschlag = wahr(text(k));
        } else if (name == "cbc:AllowanceChargeReasonCode") {
            erstes(z.grundcode, k);
        } else if (name == "cbc:AllowanceChargeReason") {
            erstes(z.grund, k);
        } else if (name == "cbc:MultiplierFactorNumeric") {
            erstes(prozent, k);
        } else if (name == "cbc:Amount") {
            erstes(betrag, k);
        } else if (name == "cbc:BaseAmount") {
            erstes(basis, k);
        } else if (name == "cac:TaxCategory" && !kategoriegesehen) {
            kategoriegesehen = true;
            for (const pugi::xml_node c : k.children()) {
                if (ist(c, "cbc:ID")) {
                    erstes(z.kategorie, c);
                } else if (ist(c, "cbc:Percent")) {
                    erstes(satz, c);
                }
            }
        }
    }
    // For example, the third entry that is a charge, with the position "Position 5", is named
    // "Zuschlag 3, Position 5".
    std::string ort = nummeriert(z.zuschlag ? "Zuschlag" : "Nachlass", nummer);
    if (!position.empty()) {
        ort += ", " + std::string(position);
    }
    z.betrag = l.zahl(betrag, "currencyID", "Betrag", ort);
    z.basis = l.zahl(basis, "currencyID", "Grundbetrag", ort);
    z.prozent = l.zahl(prozent, nullptr, "Prozentsatz", ort);
    z.satz = l.zahl(satz, nullptr, "Steuersatz", ort);
    return z;
}

// Returns false for any other element and leaves it untouched. A document-level allowance or
// charge is numbered by the count already stored plus one.
bool abrechnung(Lauf& l, pugi::xml_node k) {
    Beleg& b = l.beleg;
    const std::string_view name = k.name();
    if (name == "cac:AllowanceCharge") {
        b.zuschlaege.push_back(zuschlag(l, k, b.zuschlaege.size() + 1));
    } else if (name == "cac:TaxTotal") {
        b.steuersummen.push_back(steuersumme(l, k));
    } else if (name == "cac:PrepaidPayment") {
        b.fremdzahlungen.push_back(fremdzahlung(l, k));
    } else if (name == "cac:LegalMonetaryTotal") {
        // The flag lives in the Lauf, so it outlasts this call: only the first LegalMonetaryTotal
        // is read, and any later one is still reported as handled.
        if (!l.summen) {
            l.summen = true;
            b.summen = summen(l, k);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace tolvek::lesen
