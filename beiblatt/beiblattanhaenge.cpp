// The attachments the e-invoice names, and what the checks found.
#include <string>
#include "beiblatt/beiblattformen.h"
#include "beiblatt/beiblattgruppen.h"
#include "codelisten/codelisten.h"

namespace tolvek {

namespace {

// A reference of these types is a business term of the document, shown with its references.
bool istanhang(const Beleg& b, const Anhang& a) {
    return a.typcode != "130" && !(b.gutschrift && a.typcode == "50");
}

Text groesse(std::size_t bytes) {
    return std::to_string(bytes) + " Bytes";
}

}  // namespace

void anhangsangaben(Blatt& blatt, const Beleg& b, const std::vector<Text>& imdokument) {
    Zeilen z;
    for (std::size_t i = 0; i < b.anhaenge.size(); ++i) {
        const Anhang& a = b.anhaenge[i];
        if (!istanhang(b, a)) {
            continue;
        }
        z.add("Anhang", a.kennung.empty() ? Text("(ohne Kennung)") : Text(a.kennung));
        if (a.typcode) {
            z.add("Art", belegartname(*a.typcode));
        }
        z.add("Beschreibung", a.beschreibung);
        z.add("Dateiname", a.dateiname);
        z.add("Dateityp", a.mime);
        if (a.inhalt) {
            z.add(
                "Gr\xC3\xB6\xC3\x9F"
                "e",
                groesse(a.inhalt->size()));
            // A printout carries no file; one left out for its size has a finding.
            const bool drin = i < imdokument.size() && !imdokument[i].empty();
            z.add("Ablage", Text(drin ? "in dieser PDF-Datei enthalten" : "nur in der E-Rechnung"));
        } else if (a.eingebettet) {
            z.add("Ablage", Text("eingebettet, aber nicht lesbar"));
        }
        z.add("Adresse", a.uri);
    }
    blatt.gruppe("Anh\xC3\xA4nge", z);
}

void hinweisangaben(Blatt& blatt, const Befunde& befunde) {
    blatt.ueberschrift("Hinweise");
    if (befunde.empty()) {
        blatt.absatz("Keine Hinweise.");
    }
    for (const Befund& b : befunde) {
        blatt.absatz(b.regel + ": " + b.text);
    }
}

}  // namespace tolvek
