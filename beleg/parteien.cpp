// The parties: seller, buyer, payee and tax representative, and where the goods went.
#include <string_view>

#include "beleg/lesen.h"

namespace tolvek::lesen {

namespace {

// Walks the address's children once. Each known element fills its field, and the wrapper elements
// AddressLine and Country give their inner Line or IdentificationCode only while that field is
// still unset, so later ones are ignored.
Anschrift anschrift(pugi::xml_node a) {
    Anschrift x;
    for (const pugi::xml_node k : a.children()) {
        const std::string_view name = k.name();
        if (name == "cbc:StreetName") {
            erstes(x.strasse, k);
        } else if (name == "cbc:AdditionalStreetName") {
            erstes(x.zusatz, k);
        } else if (name == "cac:AddressLine") {
            if (!x.zeile3) {
                x.zeile3 = kindtext(k, "cbc:Line");
            }
        } else if (name == "cbc:CityName") {
            erstes(x.ort, k);
        } else if (name == "cbc:PostalZone") {
            erstes(x.plz, k);
        } else if (name == "cbc:CountrySubentity") {
            erstes(x.region, k);
        } else if (name == "cac:Country") {
            if (!x.land) {
                x.land = kindtext(k, "cbc:IdentificationCode");
            }
        }
    }
    return x;
}

Kontakt kontakt(pugi::xml_node c) {
    Kontakt x;
    for (const pugi::xml_node k : c.children()) {
        if (ist(k, "cbc:Name")) {
            erstes(x.name, k);
        } else if (ist(k, "cbc:Telephone")) {
            erstes(x.telefon, k);
        } else if (ist(k, "cbc:ElectronicMail")) {
            erstes(x.email, k);
        }
    }
    return x;
}

// Every child is looked at, but only the first TaxScheme that yields a value sets schema. The
// CompanyID collects in an optional first, so a missing one ends up as an empty kennung rather
// than an absent one.
Steuerregistrierung steuerregistrierung(pugi::xml_node s) {
    Feld kennung;
    Steuerregistrierung x;
    for (const pugi::xml_node k : s.children()) {
        if (ist(k, "cbc:CompanyID")) {
            erstes(kennung, k);
        } else if (ist(k, "cac:TaxScheme")) {
            if (!x.schema) {
                x.schema = kindtext(k, "cbc:ID");
            }
        }
    }
    x.kennung = kennung.value_or("");
    return x;
}

// cac:PartyLegalEntity: the registered name comes back, the rest goes into p.
Feld rechtstraeger(pugi::xml_node r, Partei& p) {
    Feld name;
    for (const pugi::xml_node k : r.children()) {
        if (ist(k, "cbc:RegistrationName")) {
            erstes(name, k);
        } else if (ist(k, "cbc:CompanyID")) {
            erstes(p.registernummer, k);
        } else if (ist(k, "cbc:CompanyLegalForm")) {
            erstes(p.rechtsform, k);
        }
    }
    return name;
}

// The loop only picks out child elements; the address, legal entity and contact are read after it.
// That way the choice of name below sees both the trading name and the registration name, whatever
// order they stood in. Each PartyIdentification with a cbc:ID and each PartyTaxScheme is appended,
// repeats included.
Partei partei(pugi::xml_node party) {
    Partei p;
    Feld registername;
    pugi::xml_node adresse;
    pugi::xml_node rechtlich;
    pugi::xml_node ansprechpartner;
    for (const pugi::xml_node k : party.children()) {
        const std::string_view name = k.name();
        if (name == "cbc:EndpointID") {
            erstes(p.elektronischeadresse, k);
        } else if (name == "cac:PartyIdentification") {
            const pugi::xml_node id = k.child("cbc:ID");
            if (id) {
                p.kennungen.push_back(kennung(id));
            }
        } else if (name == "cac:PartyName") {
            if (!p.handelsname) {
                p.handelsname = kindtext(k, "cbc:Name");
            }
        } else if (name == "cac:PostalAddress") {
            erstes(adresse, k);
        } else if (name == "cac:PartyTaxScheme") {
            p.steuern.push_back(steuerregistrierung(k));
        } else if (name == "cac:PartyLegalEntity") {
            erstes(rechtlich, k);
        } else if (name == "cac:Contact") {
            erstes(ansprechpartner, k);
        }
    }
    if (adresse) {
        p.anschrift = anschrift(adresse);
    }
    if (rechtlich) {
        registername = rechtstraeger(rechtlich, p);
    }
    if (ansprechpartner) {
        p.kontakt = kontakt(ansprechpartner);
    }
    // The registration name wins over the trading name. With RegistrationName Lieferant GmbH and
    // PartyName Lieferant, name is Lieferant GmbH; with neither, name stays as unset as
    // handelsname.
    p.name = registername ? registername : p.handelsname;
    return p;
}

Lieferung lieferung(pugi::xml_node d) {
    Lieferung x;
    bool ortgesehen = false;
    for (const pugi::xml_node k : d.children()) {
        if (ist(k, "cbc:ActualDeliveryDate")) {
            erstes(x.datum, k);
        } else if (ist(k, "cac:DeliveryLocation") && !ortgesehen) {
            ortgesehen = true;
            for (const pugi::xml_node o : k.children()) {
                if (ist(o, "cbc:ID")) {
                    erstes(x.ort, o);
                } else if (ist(o, "cac:Address")) {
                    x.anschrift = anschrift(o);
                }
            }
        } else if (ist(k, "cac:DeliveryParty")) {
            if (!x.empfaenger) {
                x.empfaenger = kindtext(k.child("cac:PartyName"), "cbc:Name");
            }
        }
    }
    return x;
}

}  // namespace

// Returns true when k is one of the party or delivery elements, whether or not it was taken, and
// false for anything else so the caller can offer k to another reader. A repeated element is
// consumed but ignored.
bool parteien(Lauf& l, pugi::xml_node k) {
    Beleg& b = l.beleg;
    const std::string_view name = k.name();
    if (name == "cac:AccountingSupplierParty") {
        // The supplier and customer wrappers hold their party in a cac:Party child and are guarded
        // by flags in l. PayeeParty and TaxRepresentativeParty are parties themselves, so they are
        // passed directly and guarded by their own unset field.
        if (!l.verkaeufer) {
            l.verkaeufer = true;
            b.verkaeufer = partei(k.child("cac:Party"));
        }
    } else if (name == "cac:AccountingCustomerParty") {
        if (!l.kaeufer) {
            l.kaeufer = true;
            b.kaeufer = partei(k.child("cac:Party"));
        }
    } else if (name == "cac:PayeeParty") {
        if (!b.zahlungsempfaenger) {
            b.zahlungsempfaenger = partei(k);
        }
    } else if (name == "cac:TaxRepresentativeParty") {
        if (!b.steuervertreter) {
            b.steuervertreter = partei(k);
        }
    } else if (name == "cac:Delivery") {
        if (!b.lieferung) {
            b.lieferung = lieferung(k);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace tolvek::lesen
