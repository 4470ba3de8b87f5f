/*
 * Decides which attachments of a Beleg go into the PDF and under what name, and lends their bytes
 * to the output. anhangsrahmen sets the byte budget, anhangnamen numbers the embedded attachments,
 * and uebergibanhaenge spends the budget in document order.
 */
#include "lauf/anhanguebergabe.h"

#include <string>
#include <utility>

#include "beleg/anhangname.h"

namespace tolvek {

namespace {

constexpr std::uint64_t kSockel = 64ULL * 1024 * 1024;

Text ohnevorbehalt(const Feld& f) {
    return f ? *f : Text();
}

}  // namespace

std::uint64_t anhangsrahmen(std::uint64_t dateigroesse, std::uint64_t gehalten) {
    // A 10 MB file gives 30 MB + 64 MB = 94 MB; with 20 MB held, 74 MB remain, and holding 94 MB
    // or more gives 0 rather than a wrapped value.
    const std::uint64_t gesamt = 3 * dateigroesse + kSockel;
    return gehalten >= gesamt ? 0 : gesamt - gehalten;
}

std::vector<Text> anhangnamen(const Beleg& beleg) {
    std::vector<Text> namen;
    namen.reserve(beleg.anhaenge.size());
    int nummer = 0;
    for (const Anhang& a : beleg.anhaenge) {
        // The counter moves only for embedded attachments, so one without a file leaves no gap in
        // the numbers.
        namen.push_back(a.eingebettet ? sicheranhangname(a, ++nummer) : Text());
    }
    return namen;
}

std::vector<Text> uebergibanhaenge(Beleg& beleg, Ausgabe& ausgabe, std::uint64_t rahmen,
                                   Befunde& befunde) {
    std::vector<Text> namen = anhangnamen(beleg);
    std::uint64_t belegt = 0;
    for (std::size_t i = 0; i < beleg.anhaenge.size(); ++i) {
        Anhang& a = beleg.anhaenge[i];
        if (!a.eingebettet || !a.inhalt) {
            // Cleared so the empty text marks every attachment that was not handed over.
            namen[i].clear();
            continue;
        }
        const std::uint64_t groesse = a.inhalt->size();
        if (groesse == 0) {
            befunde.push_back({"ANHANG", "Der Anhang '" + namen[i] +
                                             "' ist leer und wurde nicht in die PDF-Datei "
                                             "\xC3\xBC"
                                             "bernommen."});
            namen[i].clear();
            continue;
        }
        // Written as rahmen - belegt, which cannot underflow because belegt never exceeds rahmen,
        // while belegt + groesse could overflow.
        if (groesse > rahmen - belegt) {
            befunde.push_back({"ANHANG", "Der Anhang '" + namen[i] + "' ist mit " +
                                             std::to_string(groesse) +
                                             " Bytes zu gro\xC3\x9F und wurde nicht in die "
                                             "PDF-Datei \xC3\xBC"
                                             "bernommen."});
            namen[i].clear();
            continue;
        }
        belegt += groesse;
        // Lent, not copied: an attachment may be most of the e-invoice's size.
        Dateianhang d{namen[i], ohnevorbehalt(a.mime), ohnevorbehalt(a.beschreibung),
                      std::move(*a.inhalt)};
        try {
            ausgabe.haengean(d);
        } catch (...) {
            // The bytes go back before the rethrow, so beleg keeps the attachment even when the
            // sink fails.
            a.inhalt = std::move(d.daten);
            throw;
        }
        a.inhalt = std::move(d.daten);
    }
    return namen;
}

}  // namespace tolvek
