// How to pay: the payment means with their account, card or direct debit, and the terms.
#include <string_view>

#include "beleg/lesen.h"

namespace tolvek::lesen {

namespace {

// The account's cbc:ID is stored as iban, and the BIC comes from the first
// FinancialInstitutionBranch that yields one; any other child is ignored.
Konto konto(pugi::xml_node a) {
    Konto x;
    for (const pugi::xml_node k : a.children()) {
        if (ist(k, "cbc:ID")) {
            erstes(x.iban, k);
        } else if (ist(k, "cbc:Name")) {
            erstes(x.name, k);
        } else if (ist(k, "cac:FinancialInstitutionBranch")) {
            if (!x.bic) {
                x.bic = kindtext(k, "cbc:ID");
            }
        }
    }
    return x;
}

Karte karte(pugi::xml_node c) {
    Karte x;
    for (const pugi::xml_node k : c.children()) {
        if (ist(k, "cbc:PrimaryAccountNumberID")) {
            erstes(x.nummer, k);
        } else if (ist(k, "cbc:NetworkID")) {
            erstes(x.netz, k);
        } else if (ist(k, "cbc:HolderName")) {
            erstes(x.inhaber, k);
        }
    }
    return x;
}

// Keeps the mandate ID and the ID of the first PayerFinancialAccount that yields one.
Lastschrift lastschrift(pugi::xml_node m) {
    Lastschrift x;
    for (const pugi::xml_node k : m.children()) {
        if (ist(k, "cbc:ID")) {
            erstes(x.mandat, k);
        } else if (ist(k, "cac:PayerFinancialAccount")) {
            if (!x.belastetkonto) {
                x.belastetkonto = kindtext(k, "cbc:ID");
            }
        }
    }
    return x;
}

Zahlungsweg zahlungsweg(pugi::xml_node p) {
    Zahlungsweg z;
    for (const pugi::xml_node k : p.children()) {
        const std::string_view name = k.name();
        if (name == "cbc:PaymentMeansCode") {
            // The code and its name attribute are taken together from the first PaymentMeansCode,
            // so text always belongs to the code kept.
            if (!z.code) {
                z.code = text(k);
                z.text = attribut(k, "name");
            }
        } else if (name == "cbc:PaymentID") {
            erstes(z.verwendungszweck, k);
        } else if (name == "cbc:PaymentDueDate") {
            erstes(z.faellig, k);
        } else if (name == "cac:PayeeFinancialAccount") {
            // Account, card and mandate each keep only the first of their elements, and one
            // payment means may carry more than one of these kinds at once.
            if (!z.konto) {
                z.konto = konto(k);
            }
        } else if (name == "cac:CardAccount") {
            if (!z.karte) {
                z.karte = karte(k);
            }
        } else if (name == "cac:PaymentMandate") {
            if (!z.lastschrift) {
                z.lastschrift = lastschrift(k);
            }
        }
    }
    return z;
}

}  // namespace

// Returns false for elements it does not handle. Every PaymentMeans becomes its own entry, and the
// notes of every PaymentTerms are appended in order.
bool zahlung(Lauf& l, pugi::xml_node k) {
    if (ist(k, "cac:PaymentMeans")) {
        l.beleg.zahlungswege.push_back(zahlungsweg(k));
    } else if (ist(k, "cac:PaymentTerms")) {
        for (const pugi::xml_node n : k.children("cbc:Note")) {
            l.beleg.zahlungsbedingungen.push_back(text(n));
        }
        // The due date from the terms is kept in l rather than in the Beleg, and only from the
        // first PaymentTerms that has one.
        if (!l.bedingungsfaellig) {
            if (const pugi::xml_node f = k.child("cbc:PaymentDueDate")) {
                l.bedingungsfaellig = text(f);
            }
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace tolvek::lesen
