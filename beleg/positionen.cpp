// The lines, with their allowances, price, item and the sub-lines below them.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "beleg/lesen.h"
#include "text/fehler.h"

namespace tolvek::lesen {

namespace {

// Sub-lines nest as deep as an invoice needs, a handful at most; a document nesting them
// deeper than this is refused before the reader's own nesting could exhaust the stack.
constexpr int kTiefe = 64;

// The element names of an Invoice's lines, or of a CreditNote's.
struct Zeilennamen {
    const char* zeile;
    const char* menge;
    const char* unterzeile;
};
// Both tables share one shape so a single reader serves both document kinds; positionen and the
// readers below pick one by l.beleg.gutschrift.
constexpr Zeilennamen kRechnung{"cac:InvoiceLine", "cbc:InvoicedQuantity", "cac:SubInvoiceLine"};
constexpr Zeilennamen kGutschrift{"cac:CreditNoteLine", "cbc:CreditedQuantity",
                                  "cac:SubCreditNoteLine"};

// Reads a cac:Item into p. The tax percent is handed back in satz as a node because converting it
// needs the Lauf, which lies holds and artikel does not. Only the first ClassifiedTaxCategory
// counts, while every classification code and every additional property is appended.
void artikel(Position& p, pugi::xml_node item, pugi::xml_node& satz) {
    bool kategoriegesehen = false;
    for (const pugi::xml_node k : item.children()) {
        const std::string_view name = k.name();
        if (name == "cbc:Description") {
            erstes(p.beschreibung, k);
        } else if (name == "cbc:Name") {
            erstes(p.name, k);
        } else if (name == "cac:BuyersItemIdentification") {
            if (!p.kaeuferkennung) {
                p.kaeuferkennung = kindtext(k, "cbc:ID");
            }
        } else if (name == "cac:SellersItemIdentification") {
            if (!p.verkaeuferkennung) {
                p.verkaeuferkennung = kindtext(k, "cbc:ID");
            }
        } else if (name == "cac:StandardItemIdentification") {
            const pugi::xml_node id = k.child("cbc:ID");
            if (id) {
                erstes(p.standardkennung, id);
            }
        } else if (name == "cac:OriginCountry") {
            if (!p.herkunft) {
                p.herkunft = kindtext(k, "cbc:IdentificationCode");
            }
        } else if (name == "cac:CommodityClassification") {
            for (const pugi::xml_node c : k.children("cbc:ItemClassificationCode")) {
                Kennung kl = kennung(c, "listID");
                // A code without listVersionID gets an empty schemaversion, since pugixml returns
                // an empty string for a missing attribute.
                kl.schemaversion = c.attribute("listVersionID").value();
                p.klassifikationen.push_back(std::move(kl));
            }
        } else if (name == "cac:ClassifiedTaxCategory" && !kategoriegesehen) {
            kategoriegesehen = true;
            for (const pugi::xml_node c : k.children()) {
                if (ist(c, "cbc:ID")) {
                    erstes(p.kategorie, c);
                } else if (ist(c, "cbc:Percent")) {
                    erstes(satz, c);
                }
            }
        } else if (name == "cac:AdditionalItemProperty") {
            // A property is appended even without Name or Value; repeated Name or Value children
            // overwrite, so the last one stands.
            Merkmal m;
            for (const pugi::xml_node c : k.children()) {
                if (ist(c, "cbc:Name")) {
                    m.name = text(c);
                } else if (ist(c, "cbc:Value")) {
                    m.wert = text(c);
                }
            }
            p.merkmale.push_back(std::move(m));
        }
    }
}

// Holds references to the Lauf and to one of the name tables, so it must not outlive either.
class Zeilenleser {
  public:
    Zeilenleser(const Lauf& l, const Zeilennamen& n) : l_(l), n_(n) {}

    // Fills p, a Position just made in its list: a Position is large, so moving one made
    // elsewhere into the list would cost as much as reading it.
    void lies(Position& p, pugi::xml_node zeile, std::size_t nummer, int tiefe) const {
        // Top-level lines start at depth 1 and each sub-line level adds one, so a line nested 64
        // levels deep is still read and the 65th level throws.
        if (tiefe > kTiefe) {
            throw Exception("Die Unterpositionen der Rechnung sind zu tief verschachtelt.");
        }
        Feld kennung;
        pugi::xml_node menge;
        pugi::xml_node betrag;
        pugi::xml_node item;
        pugi::xml_node preis;
        std::vector<pugi::xml_node> zuschlaege;
        std::vector<pugi::xml_node> unterzeilen;
        // The loop only gathers nodes; the amounts are converted after it, once the ID and so the
        // location text ort are known. A conversion message therefore names the position even when
        // its ID comes late in the line.
        for (const pugi::xml_node k : zeile.children()) {
            const std::string_view name = k.name();
            if (name == "cbc:ID") {
                erstes(kennung, k);
            } else if (name == "cbc:Note") {
                p.notizen.push_back(text(k));
            } else if (name == n_.menge) {
                erstes(menge, k);
            } else if (name == "cbc:LineExtensionAmount") {
                erstes(betrag, k);
            } else if (name == "cbc:AccountingCost") {
                erstes(p.buchungskonto, k);
            } else if (name == "cac:InvoicePeriod") {
                if (!p.zeitraum) {
                    p.zeitraum = zeitraum(k);
                }
            } else if (name == "cac:OrderLineReference") {
                if (!p.bestellposition) {
                    p.bestellposition = kindtext(k, "cbc:LineID");
                }
            } else if (name == "cac:DocumentReference") {
                objekt(p, k);
            } else if (name == "cac:AllowanceCharge") {
                zuschlaege.push_back(k);
            } else if (name == "cac:Item") {
                erstes(item, k);
            } else if (name == "cac:Price") {
                erstes(preis, k);
            } else if (name == n_.unterzeile) {
                unterzeilen.push_back(k);
            }
        }
        p.kennung = kennung.value_or("");
        // With ID 17, ort is Position 17, passed through kurz. A line without an ID uses its
        // 1-based place instead: the third top-level line gives Position 3, and a sub-line gives
        // its place within its parent's list.
        const std::string ort =
            "Position " + (p.kennung.empty() ? std::to_string(nummer) : kurz(p.kennung));
        p.menge = l_.zahl(menge, "unitCode", "Menge", ort);
        p.betrag = l_.zahl(betrag, "currencyID", "Nettobetrag", ort);
        for (const pugi::xml_node z : zuschlaege) {
            // Allowances are numbered from 1 by the count already converted: the first passed gets
            // 1, the second 2.
            p.zuschlaege.push_back(zuschlag(l_, z, p.zuschlaege.size() + 1, ort));
        }
        pugi::xml_node satz;
        if (item) {
            artikel(p, item, satz);
        }
        // satz stays an empty node when there is no item or no Percent; no attribute name is
        // passed for the percentage.
        p.satz = l_.zahl(satz, nullptr, "Steuersatz", ort);
        if (preis) {
            preisangaben(p, preis, ort);
        }
        // Reserving first keeps the emplace_back calls from reallocating and moving already filled
        // Positions; each unter is filled before the next emplace_back.
        p.unterpositionen.reserve(unterzeilen.size());
        for (const pugi::xml_node u : unterzeilen) {
            Position& unter = p.unterpositionen.emplace_back();
            lies(unter, u, p.unterpositionen.size(), tiefe + 1);
        }
    }

  private:
    // BT-128: the line's object, the reference of type 130.
    static void objekt(Position& p, pugi::xml_node r) {
        // Only the first reference of type 130 is kept. Since each DocumentTypeCode overwrites
        // typ130, the last code within one reference decides.
        if (p.objekt) {
            return;
        }
        pugi::xml_node id;
        bool typ130 = false;
        for (const pugi::xml_node k : r.children()) {
            if (ist(k, "cbc:ID")) {
                erstes(id, k);
            } else if (ist(k, "cbc:DocumentTypeCode")) {
                typ130 = text(k) == "130";
            }
        }
        if (id && typ130) {
            p.objekt = kennung(id);
        }
    }

    void preisangaben(Position& p, pugi::xml_node preis, const std::string& ort) const {
        pugi::xml_node betrag;
        pugi::xml_node basismenge;
        pugi::xml_node nachlass;
        pugi::xml_node brutto;
        for (const pugi::xml_node k : preis.children()) {
            if (ist(k, "cbc:PriceAmount")) {
                erstes(betrag, k);
            } else if (ist(k, "cbc:BaseQuantity")) {
                erstes(basismenge, k);
            } else if (ist(k, "cac:AllowanceCharge") && !nachlass && !brutto) {
                for (const pugi::xml_node c : k.children()) {
                    if (ist(c, "cbc:Amount")) {
                        erstes(nachlass, c);
                    } else if (ist(c, "cbc:BaseAmount")) {
                        erstes(brutto, c);
                    }
                }
            }
        }
        // Each value is converted with the attribute its element carries: currencyID for amounts,
        // unitCode for the base quantity. Absent elements reach zahl as empty nodes.
        p.preis = l_.zahl(betrag, "currencyID", "Preis", ort);
        p.basismenge = l_.zahl(basismenge, "unitCode", "Basismenge", ort);
        p.preisnachlass = l_.zahl(nachlass, "currencyID", "Preisnachlass", ort);
        p.bruttopreis = l_.zahl(brutto, "currencyID", "Bruttopreis", ort);
    }

    const Lauf& l_;
    const Zeilennamen& n_;
};

}  // namespace

bool positionen(Lauf& l, pugi::xml_node k) {
    // Only takes the line element of the current document kind, and defers reading it: the node is
    // queued in l.zeilen and read by positionenlesen.
    if (!ist(k, (l.beleg.gutschrift ? kGutschrift : kRechnung).zeile)) {
        return false;
    }
    l.zeilen.push_back(k);
    return true;
}

void positionenlesen(Lauf& l) {
    const Zeilenleser leser(l, l.beleg.gutschrift ? kGutschrift : kRechnung);
    std::vector<Position>& alle = l.beleg.positionen;
    // Reserving for every queued line lets each Position be built in place once. The numbers
    // passed to lies are 1-based: the list's size right after the new element is added.
    alle.reserve(l.zeilen.size());
    for (const pugi::xml_node z : l.zeilen) {
        Position& p = alle.emplace_back();
        leser.lies(p, z, alle.size(), 1);
    }
}

void positionlesen(Lauf& l, pugi::xml_node zeile) {
    const Zeilenleser leser(l, l.beleg.gutschrift ? kGutschrift : kRechnung);
    std::vector<Position>& alle = l.beleg.positionen;
    // Appends and reads one line node on its own. Its number is its place in positionen so far,
    // the same numbering positionenlesen gives when lines arrive in document order. Without a
    // reserve here, growing the vector can move earlier Positions.
    Position& p = alle.emplace_back();
    leser.lies(p, zeile, alle.size(), 1);
}

}  // namespace tolvek::lesen
