// A hybrid PDF is laid out exactly as the e-invoice it carries, and its visible pages are
// compared with that e-invoice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eingang/eingang.h"
#include "lauf/belegname.h"
#include "lauf/renderlauf.h"
#include "output/aufzeichnung.h"
#include "pdf/eingebettet.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/rechnungen.h"
#include "text/clear.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

const std::string kPdfs = TOLVEK_PDF_CORPUS;

std::string pdf(const std::string& name) {
    return kPdfs + "/" + name;
}

struct Lauf {
    Aufzeichnung a;
    Renderergebnis e;
};

// The letter alone: the sheet of a hybrid PDF also names what its visible pages miss.
Lauf rendern(const std::string& pfad) {
    Lauf l;
    Hauptfelder felder;
    felder.beiblatt = false;
    l.e = rendere(felder, pfad, false, l.a);
    return l;
}

std::vector<std::string> regeln(const Befunde& befunde, const std::string& anfang) {
    std::vector<std::string> r;
    for (const Befund& b : befunde) {
        if (b.regel.rfind(anfang, 0) == 0) {
            r.push_back(b.regel);
        }
    }
    return r;
}

// Every ZUGFeRD 2 and Factur-X sample gives the placements of its embedded XML rendered alone.
TEST(HybridPdf, WieSeinXmlAllein) {
    Tempordner ordner;
    int n = 0;
    for (const std::string& datei : dateienmit(kPdfs, ".pdf")) {
        if (datei.find("/v2-correct-") == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(datei);
        ++n;
        const std::string bytes = lies(datei);
        const EingebetteteRechnung xml =
            eingebetteterechnung(bytes, einbettungsgrenze(bytes.size()));
        const std::string allein = ordner.schreibe(std::to_string(n) + ".xml", xml.inhalt);
        const std::string kopie = ordner.schreibe(std::to_string(n) + ".pdf", bytes);
        const Lauf mitpdf = rendern(kopie);
        const Lauf ohnepdf = rendern(allein);
        EXPECT_EQ(mitpdf.a.protokoll(), ohnepdf.a.protokoll());
        EXPECT_GT(mitpdf.a.platzierungen().size(), 30U);
        ASSERT_TRUE(mitpdf.e.beleg.has_value());
        EXPECT_EQ(mitpdf.e.beleg->nummer, ohnepdf.e.beleg->nummer);
    }
    EXPECT_EQ(n, 10);
}

// ZUGFeRD 1.0 lays out its number, its lines and its totals.
TEST(HybridPdf, Zugferd1) {
    for (const char* name : {"v1-correct-MustangGnuaccountingBeispielRE-20150613_503.pdf",
                             "v1-correct-MustangGnuaccountingBeispielRE-20170509_505.pdf"}) {
        SCOPED_TRACE(name);
        Tempordner ordner;
        const Lauf l = rendern(ordner.schreibe("rechnung.pdf", lies(pdf(name))));
        ASSERT_TRUE(l.e.beleg.has_value());
        const Beleg& b = *l.e.beleg;
        ASSERT_TRUE(b.nummer.has_value());
        EXPECT_TRUE(enthaelt(l.a, *b.nummer));
        EXPECT_EQ(b.positionen.size(), 3U);
        // A name's first row: its first 45 bytes, cut before a character they would split.
        for (const Position& p : b.positionen) {
            ASSERT_TRUE(p.name.has_value());
            std::string zeile = p.name->substr(0, 45);
            while (!zeile.empty() && (static_cast<unsigned char>(zeile.back()) & 0xC0) == 0xC0) {
                zeile.pop_back();
            }
            bool gefunden = false;
            for (const Platzierung& pl : l.a.platzierungen()) {
                gefunden = gefunden || pl.text.rfind(clear(zeile).substr(0, 20), 0) == 0;
            }
            EXPECT_TRUE(gefunden) << *p.name;
        }
        ASSERT_TRUE(b.summen.zahlbetrag.has_value());
        EXPECT_EQ(b.summen.zahlbetrag->text, "571.04");
        EXPECT_TRUE(enthaelt(l.a, "571,04"));
    }
}

// What is no hybrid e-invoice ends before anything is placed, in German; what qpdf said of a
// PDF it cannot read follows in brackets, its own words quoted.
TEST(HybridPdf, Fehler) {
    Tempordner ordner;
    const std::string heil = lies(pdf("v2-correct-Facture_FR_BASICWL.pdf"));
    struct Fall {
        std::string name;
        std::string bytes;
        std::string meldung;  // the whole message, or its beginning ending in "("
    };
    const Fall faelle[] = {
        {"an early draft whose XML is no e-invoice",
         lies(pdf("v1-correct-MustangGnuaccountingBeispielRE-20140519_499.pdf")),
         "Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung."},
        {"an embedded XML that declares an encoding no XML reader knows",
         lies(pdf("v2-fail-factur-x-invalid-xml-encoding-attribute.pdf")),
         "Die CII-Rechnung ist kein g\xC3\xBCltiges XML (eine unbekannte Zeichenkodierung "
         "\"UTF-8-W/O-BOM\", Byte 30)."},
        {"a PDF without attachments", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n",
         "Die PDF-Datei kann nicht gelesen werden. "},
        {"a hybrid PDF cut off in the middle", heil.substr(0, heil.size() / 2),
         "Die PDF-Datei kann nicht gelesen werden. Sie ist besch\xC3\xA4"
         "digt (qpdf: \xE2\x80\x9E"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufzeichnung a;
        Hauptfelder felder;
        try {
            rendere(felder, ordner.schreibe("x.pdf", f.bytes), false, a);
            ADD_FAILURE() << "rendered";
        } catch (const Exception& e) {
            const std::string meldung = e.what();
            EXPECT_EQ(meldung.substr(0, f.meldung.size()), f.meldung);
            const std::string deutsch = meldung.substr(0, meldung.find(" (qpdf: "));
            for (const char* englisch : {"Could", "error", "expected", "PDF header", "file"}) {
                EXPECT_EQ(deutsch.find(englisch), std::string::npos) << meldung;
            }
        }
        EXPECT_TRUE(a.platzierungen().empty());
    }
}

// The texts of the findings PDF: what qpdf repaired.
std::vector<std::string> ausgebessert(const Befunde& befunde) {
    std::vector<std::string> texte;
    for (const Befund& b : befunde) {
        if (b.regel == "PDF") {
            texte.push_back(b.text);
        }
    }
    return texte;
}

// A PDF qpdf repairs to read is laid out as the intact one, page for page, and its sheet tells
// the clerk in the finding PDF, with what qpdf said.
TEST(HybridPdf, AusgebessertesPdfIstEinHinweis) {
    Tempordner ordner;
    const std::string heil = lies(pdf("v2-correct-Facture_FR_BASICWL.pdf"));
    std::string kaputt = heil;
    kaputt.replace(kaputt.rfind("startxref") + 10, 3, "999");
    const Lauf brief = rendern(ordner.schreibe("heil.pdf", heil));
    const Lauf ausgebessertbrief = rendern(ordner.schreibe("kaputt.pdf", kaputt));
    EXPECT_EQ(ausgebessertbrief.a.protokoll(), brief.a.protokoll());
    EXPECT_EQ(ausgebessert(brief.e.befunde), std::vector<std::string>{});

    Aufzeichnung a;
    Hauptfelder felder;
    const std::vector<std::string> texte =
        ausgebessert(rendere(felder, ordner / "kaputt.pdf", false, a).befunde);
    ASSERT_EQ(texte.size(), 1U);
    const std::string satz = "Die PDF-Datei ist fehlerhaft und wurde beim Lesen ausgebessert";
    const std::string anfang = satz + " (qpdf: \xE2\x80\x9E";
    EXPECT_EQ(texte[0].substr(0, anfang.size()), anfang) << texte[0];
    EXPECT_NE(texte[0].find("\xE2\x80\x9Exref not found\xE2\x80\x9C"), std::string::npos)
        << texte[0];
    bool aufdemblatt = false;
    for (const Platzierung& p : a.platzierungen()) {
        aufdemblatt = aufdemblatt || p.text.rfind("PDF: Die PDF-Datei ist fehlerhaft", 0) == 0;
    }
    EXPECT_TRUE(aufdemblatt);
}

// The supplier's PDF keeps its name; ours beside it is numbered.
TEST(HybridPdf, DieEingabeBleibt) {
    Tempordner ordner;
    const std::string bytes =
        lies(pdf("v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf"));
    const Lauf probe = rendern(ordner.schreibe("probe.pdf", bytes));
    ASSERT_TRUE(probe.e.beleg && probe.e.beleg->nummer);
    const std::string name = belegname(*probe.e.beleg->nummer);
    const std::string eingabe = ordner.schreibe(name, bytes);
    const Lauf l = rendern(eingabe);
    EXPECT_EQ(l.e.pdf, ordner.pfad() + "/" + name.substr(0, name.size() - 4) + " (2).pdf");
    EXPECT_EQ(lies(eingabe), bytes);
}

// The visible page against the XML: a sample whose page shows another total says so, one that
// shows what its XML says gives no such finding.
TEST(HybridPdf, SichtbareSeiteGegenXml) {
    Tempordner ordner;
    struct Fall {
        const char* name;
        std::vector<std::string> regeln;
    };
    const Fall faelle[] = {
        {"v1-correct-MustangGnuaccountingBeispielRE-20150613_503.pdf", {"PDF-XML-2"}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20201121_508_withBOM.pdf", {"PDF-XML-1"}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf", {}},
        {"v2-correct-MustangGnuaccountingBeispielRE-20190610_507.pdf", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf l = rendern(ordner.schreibe("r.pdf", lies(pdf(f.name))));
        EXPECT_EQ(regeln(l.e.befunde, "PDF-XML-"), f.regeln);
    }
    // An XML file is never compared with anything.
    const Lauf xml = rendern(fixture("invoices/voll.xml"));
    EXPECT_EQ(regeln(xml.e.befunde, "PDF-XML-"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvek::test
