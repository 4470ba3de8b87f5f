// Any bytes as a UBL document: the reader either gives a Beleg or ends with the program's own
// error, never anything else. What it gives holds together: a value only where its text is a
// number, decoded bytes only for an embedded attachment, a finding for each value that is no
// number and each attachment that does not decode. Read line by line, as a long document is,
// it gives the same Beleg, or nothing; never a Beleg where the whole document gives an error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "beleg/lesebeleg.h"
#include "beleg/stueckweise.h"
#include "fuzzhilfen.h"
#include "text/fehler.h"
#include "text/xmlfehler.h"

namespace {

using tolvek::fuzz::verlange;

std::size_t keinezahl = 0;

void pruefe(const tolvek::Zahlfeld& z) {
    if (!z) {
        return;
    }
    const auto wert = tolvek::Dezimal::lies(z->text);
    verlange(wert.has_value() == z->wert.has_value(), "a value disagrees with its text");
    if (wert) {
        verlange(*wert == *z->wert, "a value is not that of its text");
    } else {
        ++keinezahl;
    }
}

void pruefe(const tolvek::Zuschlag& z) {
    pruefe(z.betrag);
    pruefe(z.basis);
    pruefe(z.prozent);
    pruefe(z.satz);
}

void pruefe(const tolvek::Position& p) {
    for (const auto* z : {&p.menge, &p.betrag, &p.preis, &p.preisnachlass, &p.bruttopreis,
                          &p.basismenge, &p.satz}) {
        pruefe(*z);
    }
    for (const auto& z : p.zuschlaege) {
        pruefe(z);
    }
    for (const auto& u : p.unterpositionen) {
        pruefe(u);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    tolvek::Beleg b;
    try {
        b = tolvek::lesebeleg(text);
    } catch (const tolvek::Exception&) {
        // A document too dense with tags is refused before either way reads it.
        if (!tolvek::zudicht(text).empty()) {
            return 0;
        }
        std::optional<tolvek::Beleg> stueckweise;
        try {
            stueckweise = tolvek::lesestueckweise(text);
        } catch (const tolvek::Exception&) {
        }
        verlange(!stueckweise, "read line by line, a document the whole way refuses");
        return 0;
    }
    try {
        const std::optional<tolvek::Beleg> stueckweise = tolvek::lesestueckweise(text);
        verlange(!stueckweise || *stueckweise == b, "read line by line, another Beleg");
    } catch (const tolvek::Exception&) {
        verlange(false, "read line by line, an error the whole way does not give");
    }
    keinezahl = 0;
    const tolvek::Summen& s = b.summen;
    for (const auto* z : {&s.positionen, &s.nachlaesse, &s.zuschlaege, &s.netto, &s.brutto,
                          &s.vorausbezahlt, &s.rundung, &s.zahlbetrag}) {
        pruefe(*z);
    }
    for (const auto& t : b.steuersummen) {
        pruefe(t.betrag);
        for (const auto& g : t.gruppen) {
            pruefe(g.basis);
            pruefe(g.steuer);
            pruefe(g.satz);
        }
    }
    for (const auto& f : b.fremdzahlungen) {
        pruefe(f.betrag);
    }
    for (const auto& z : b.zuschlaege) {
        pruefe(z);
    }
    for (const auto& p : b.positionen) {
        pruefe(p);
    }
    std::size_t kaputt = 0;
    for (const auto& a : b.anhaenge) {
        verlange(a.eingebettet || !a.inhalt, "bytes of an attachment that embeds none");
        kaputt += a.eingebettet && !a.inhalt ? 1U : 0U;
    }
    std::size_t betrag = 0;
    std::size_t anhang = 0;
    for (const auto& h : b.hinweise) {
        betrag += h.regel == "BETRAG" ? 1U : 0U;
        anhang += h.regel == "ANHANG" ? 1U : 0U;
    }
    verlange(betrag == keinezahl, "the findings do not match the values that are no number");
    verlange(anhang == kaputt, "the findings do not match the attachments that do not decode");
    verlange(betrag + anhang == b.hinweise.size(), "a finding of an unknown rule");
    return 0;
}
