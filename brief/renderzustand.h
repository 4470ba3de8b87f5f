#pragma once
// The state one render run shares between its sections, and the reading and placing helpers
// the sections are written in.

#include <cstdint>
#include <string_view>

#include "brief/hauptfelder.h"
#include "output/ausgabe.h"
#include "text/blocksuche.h"
#include "text/text.h"

namespace tolvek {

// The rules are texts like any other: 110 and 42 underscores.
inline const Text trennlinie(110, '_');
inline const Text kurzlinie(42, '_');

struct Renderzustand {
    // ubl: the e-invoice's UBL text as the one way in hands it over.
    Renderzustand(Hauptfelder& f, Ausgabe& a, bool mitlangtext, std::string_view ubl)
        : felder(f), ausgabe(a), langtext(mitlangtext), suche(ubl) {}
    // The same with a search that may write the text's lines into its own bytes.
    Renderzustand(Hauptfelder& f, Ausgabe& a, bool mitlangtext, Text& ubl, Blocksuche::Anort anort)
        : felder(f), ausgabe(a), langtext(mitlangtext), suche(ubl, anort) {}

    Hauptfelder& felder;  // dateiname, blocknr, wertnr
    Ausgabe& ausgabe;
    bool langtext;            // "mit Langtext  drucken": item descriptions join the name column
    bool gutschrift = false;  // a UBL CreditNote: its own title, lines and due date
    Text typcode;             // an invoice's cbc:InvoiceTypeCode
    Blocksuche suche;         // the e-invoice's text in memory for the whole run

    int32_t zeilenabstand = 5;  // mm; every row advance is this or a multiple of it
    Text schriftart = "Arial";
    int32_t schriftgroesse = 8;
    int32_t seite = 1;
    int32_t ypos = 0;

    Text rechnungsnr;
    // The currency every amount is written in: the document's own when it reads as a currency
    // code (three capitals), else EUR.
    Text waehrung = "EUR";
    Text absname, absstrasse, absort, abstelefon, absemail, absiban, absustid, abssteuernr;

    double netto19 = 0.0, netto7 = 0.0, netto0 = 0.0, mwst19 = 0.0, mwst7 = 0.0;
    double satz19 = 19.0, satz7 = 7.0;
    Text satztext19 = "19,00", satztext7 = "7,00";

    // The blocknr-th block of the e-invoice between <name> and </name>.
    Text block(const Text& name) { return suche.getdata(felder.blocknr, name, name); }
    // The same with the text's line breaks inside the block kept as LFs, for a text whose rows
    // matter.
    Text blockmitzeilen(const Text& name) {
        return suche.getdatamitzeilen(felder.blocknr, name, name);
    }
    // The wertnr-th element of a fragment; open may carry an attribute text.
    Text wert(const Text& fragment, const Text& open, const Text& close) const;
    Text wert(const Text& fragment, const Text& name) const { return wert(fragment, name, name); }

    // The name the title and the continuation header give the document: a self-billed invoice
    // (389) must be called "Gutschrift" like a credit note, a corrected invoice (384) is a
    // "Rechnungskorrektur", anything else a "Rechnung".
    Text belegtitel() const {
        if (gutschrift || typcode == "389") {
            return "Gutschrift";
        }
        return typcode == "384" ? "Rechnungskorrektur" : "Rechnung";
    }

    // The opening name of an amount element: its name with the currency attribute.
    Text betragsname(const Text& name) const { return name + " currencyID=\"" + waehrung + "\""; }

    // One text at (x, y) in the run's font.
    void drucke(int32_t x, int32_t y, const Text& text, int32_t groesse) {
        ausgabe.drucke(x, y, text, schriftart, groesse);
    }
    void drucke(int32_t x, int32_t y, const Text& text) { drucke(x, y, text, schriftgroesse); }
};

// The sections, in the order the run calls them.
void kopf(Renderzustand& z);           // header, letterhead, customer, title, table header
void positionen(Renderzustand& z);     // line items with wrapping, page switches and sums
void summen(Renderzustand& z);         // totals, breakdown, payable amount, note, last footer
void fusszeile(Renderzustand& z);      // the supplier footer of the current page
void seitenwechsel(Renderzustand& z);  // footer, new page, continuation header; ypos := 15
void folgeseite(Renderzustand& z);     // new page and continuation header alone; ypos := 15

}  // namespace tolvek
