// The page frame: the supplier footer of every page and the switch to a continuation page.
#include "brief/renderzustand.h"
#include "brief/seite.h"

namespace tolvek {

void fusszeile(Renderzustand& z) {
    const int32_t a = z.zeilenabstand;
    z.drucke(kLinkerRand, kFusszeile, trennlinie);
    z.drucke(kLinkerRand, kFusszeile + a, z.absname);
    z.drucke(kLinkerRand, kFusszeile + 2 * a, z.absstrasse);
    z.drucke(kLinkerRand, kFusszeile + 3 * a, z.absort);
    z.drucke(kMittelspalte, kFusszeile + a, "Telefon: " + z.abstelefon);
    z.drucke(kMittelspalte, kFusszeile + 2 * a, "Email: " + z.absemail);
    z.drucke(kMittelspalte, kFusszeile + 3 * a, "IBAN: " + z.absiban);
    z.drucke(kRechteSpalte, kFusszeile + a, "UST-ID: " + z.absustid);
    z.drucke(kRechteSpalte, kFusszeile + 2 * a, "Steuernummer: " + z.abssteuernr);
}

void seitenwechsel(Renderzustand& z) {
    fusszeile(z);
    folgeseite(z);
}

void folgeseite(Renderzustand& z) {
    z.seite += 1;
    z.ausgabe.neueseite();
    // The continuation header: name, invoice number and page number over a rule; the column
    // heads are not repeated.
    z.drucke(kLinkerRand, kKopfzeile, z.absname);
    z.drucke(kMittelspalte, kKopfzeile, z.belegtitel() + " " + z.rechnungsnr);
    z.drucke(kRechteSpalte, kKopfzeile, "Seite " + formatinteger(z.seite));
    z.drucke(kLinkerRand, kKopfzeile + z.zeilenabstand, trennlinie);
    z.ypos = kKopfzeile + 2 * z.zeilenabstand;
}

}  // namespace tolvek
