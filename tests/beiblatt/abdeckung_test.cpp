// How much of an e-invoice the clerk can find in its PDF: every element text and attribute
// value of three or more characters (leaving out embedded files' content, CustomizationID,
// ProfileID and the constant tax scheme), looked for in the text poppler reads
// from the PDF, in the forms the pages write (dates as DD.MM.YYYY, the decimal comma, a coded
// note's subject in brackets). Measured over every public sample, letter alone and with the
// sheet; the values that stay unfound are named.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "beiblatt/beiblattformen.h"
#include "eingang/eingang.h"
#include "lauf/renderlauf.h"
#include "output/pdfausgabe.h"
#include "tests/support/dateien.h"
#include "tests/support/ordner.h"
#include "tests/support/pdflesen.h"
#include "text/clear.h"
#include "text/dezimal.h"
#include "text/textdatei.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

struct Wert {
    std::string pfad;  // where in the document, for the report
    std::string text;
    // A date's notation code (CII's format="102") is found with the date it describes.
    std::string datum;
};

std::string lokal(const char* name) {
    const std::string n = name;
    const std::size_t doppelpunkt = n.find(':');
    return doppelpunkt == std::string::npos ? n : n.substr(doppelpunkt + 1);
}

std::string getrimmt(const std::string& t) {
    const auto leer = [](unsigned char c) { return std::isspace(c) != 0; };
    auto anfang = std::find_if_not(t.begin(), t.end(), leer);
    auto ende = std::find_if_not(t.rbegin(), t.rend(), leer).base();
    return anfang < ende ? std::string(anfang, ende) : std::string();
}

// Elements whose text is no value a clerk reads: embedded files, CustomizationID and ProfileID
// (in CII the IDs of the guideline and the business process), the tax scheme that is always VAT
// (UBL's TaxScheme/ID, CII's TypeCode of a trade tax).
bool ausgelassen(const pugi::xml_node& e) {
    const std::string name = lokal(e.name());
    const std::string eltern = lokal(e.parent().name());
    return name == "EmbeddedDocumentBinaryObject" || name == "AttachmentBinaryObject" ||
           name == "CustomizationID" || name == "ProfileID" ||
           (name == "ID" &&
            (eltern == "TaxScheme" || eltern == "GuidelineSpecifiedDocumentContextParameter" ||
             eltern == "BusinessProcessSpecifiedDocumentContextParameter")) ||
           (name == "TypeCode" && (eltern == "ApplicableTradeTax" || eltern == "CategoryTradeTax"));
}

void sammle(const pugi::xml_node& e, const std::string& pfad, std::vector<Wert>& werte) {
    const std::string hier = pfad + "/" + lokal(e.name());
    for (const pugi::xml_attribute& a : e.attributes()) {
        const std::string name = a.name();
        if (name == "xmlns" || name.rfind("xmlns:", 0) == 0 ||
            lokal(a.name()) == "schemaLocation") {
            continue;
        }
        const std::string wert = getrimmt(a.value());
        if (wert.size() >= 3) {
            const bool format = name == "format" && lokal(e.name()) == "DateTimeString";
            werte.push_back({hier + "/@" + name, wert, format ? getrimmt(e.text().get()) : ""});
        }
    }
    if (ausgelassen(e)) {
        return;
    }
    std::string text;
    for (const pugi::xml_node& k : e.children()) {
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) {
            text += k.value();
        }
    }
    text = getrimmt(text);
    if (text.size() >= 3) {
        werte.push_back({hier, text, ""});
    }
    for (const pugi::xml_node& k : e.children()) {
        if (k.type() == pugi::node_element) {
            sammle(k, hier, werte);
        }
    }
}

std::vector<Wert> werte(const std::string& xml) {
    pugi::xml_document d;
    std::vector<Wert> ergebnis;
    if (d.load_buffer(xml.data(), xml.size())) {
        sammle(d.document_element(), "", ergebnis);
    }
    return ergebnis;
}

// What the PDF shows a text as: Windows-1252, every other character "?", without white space
// (rows wrap where the column ends).
std::string wiegedruckt(const std::string& utf8) {
    const std::u16string zeichen = cp1252toutf16(clear(druckbar(utf8)));
    std::string ergebnis;
    for (char16_t c : zeichen) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0) {
            continue;
        }
        if (c < 0x80) {
            ergebnis += static_cast<char>(c);
        } else if (c < 0x800) {
            ergebnis += static_cast<char>(0xC0 | (c >> 6));
            ergebnis += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            ergebnis += static_cast<char>(0xE0 | (c >> 12));
            ergebnis += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            ergebnis += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return ergebnis;
}

// The PDF's text, row by row, without white space; without the running header, title and
// footer, a text wrapped over a page break reads on as one.
std::string pdftext(const Pdf& pdf, bool rahmen) {
    std::string text;
    for (const Seite& s : pdf.seiten) {
        // Where a row of the layout lands, in points from the top edge (the PDF sink's
        // placement: y = 800 - 2.7 mm from the bottom edge).
        const auto punkte = [&s](double mm) { return s.hoehe - 800.0 + 2.7 * mm; };
        std::vector<Wort> woerter;
        for (const Wort& w : s.woerter) {
            // The header rows and a sheet page's title stand at 15 mm and above, the first row
            // below them at 25 mm, the last above the footer at 260 mm, its rule at 270 mm.
            if (rahmen || (w.oben > punkte(22) && w.oben < punkte(265))) {
                woerter.push_back(w);
            }
        }
        std::stable_sort(woerter.begin(), woerter.end(), [](const Wort& a, const Wort& b) {
            const auto zeile = [](const Wort& w) { return static_cast<int64_t>(w.unten / 3.0); };
            return zeile(a) != zeile(b) ? zeile(a) < zeile(b) : a.links < b.links;
        });
        for (const Wort& w : woerter) {
            for (char c : w.text) {
                if (std::isspace(static_cast<unsigned char>(c)) == 0) {
                    text += c;
                }
            }
        }
    }
    return text;
}

bool ziffern(const std::string& t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The forms a value may take on the pages.
std::vector<std::string> formen(const std::string& wert) {
    std::vector<std::string> f = {wert};
    if (wert.size() >= 10 && wert[4] == '-' && wert[7] == '-' && ziffern(wert.substr(0, 4))) {
        f.push_back(wert.substr(8, 2) + "." + wert.substr(5, 2) + "." + wert.substr(0, 4));
    }
    if (wert.size() == 8 && ziffern(wert)) {
        f.push_back(wert.substr(6, 2) + "." + wert.substr(4, 2) + "." + wert.substr(0, 4));
    }
    if (const std::optional<Dezimal> zahl = Dezimal::lies(wert)) {
        f.push_back(zahl->mitkomma());
        std::string komma = wert;
        std::replace(komma.begin(), komma.end(), '.', ',');
        f.push_back(komma);
    }
    return f;
}

// The ChargeIndicator of an allowance or charge shows as the word for it.
std::vector<std::string> anzeiger(const std::string& wert) {
    if (wert == "true") {
        return {"Zuschlag"};
    }
    if (wert == "false") {
        return {"Nachlass", "Preisnachlass"};
    }
    return {};
}

bool gefunden(const std::string& wert, const std::string& text) {
    // A note with its subject code in front ("#REG#..."): the subject shows in brackets.
    if (wert.size() > 4 && wert[0] == '#') {
        const std::size_t zweites = wert.find('#', 1);
        if (zweites != std::string::npos && zweites <= 5) {
            const std::string code = wert.substr(1, zweites - 1);
            const std::string rest = wert.substr(zweites + 1);
            if (text.find("(" + code + ")") != std::string::npos &&
                (getrimmt(rest).empty() || gefunden(getrimmt(rest), text))) {
                return true;
            }
        }
    }
    for (const std::string& form : formen(wert)) {
        const std::string gedruckt = wiegedruckt(form);
        if (!gedruckt.empty() && text.find(gedruckt) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Text2 {
    std::string ganz;    // every page whole
    std::string inhalt;  // without the running header and footer
};

bool gefunden(const Wert& w, const Text2& t) {
    if (!w.datum.empty()) {
        return gefunden(w.datum, t.ganz) || gefunden(w.datum, t.inhalt);
    }
    if (w.pfad.find("ChargeIndicator") != std::string::npos) {
        for (const std::string& wort : anzeiger(w.text)) {
            if (t.ganz.find(wort) != std::string::npos) {
                return true;
            }
        }
    }
    return gefunden(w.text, t.ganz) || gefunden(w.text, t.inhalt);
}

Text2 lesetext(const Pdf& gelesen) {
    return {pdftext(gelesen, true), pdftext(gelesen, false)};
}

struct Messung {
    std::size_t werte = 0;
    std::size_t vorher = 0;   // found with the letter alone
    std::size_t nachher = 0;  // found with the sheet
    std::vector<std::string> fehlend;
    std::vector<std::string> abgelehnt;
};

std::string pdfvon(const std::string& quelle, bool beiblatt, std::unique_ptr<TPDF>& bibliothek) {
    const std::string ordner = scratchordner();
    const std::string datei = ordner + "/" + fs::path(quelle).filename().string();
    fs::copy_file(quelle, datei);
    PdfAusgabe ausgabe(bibliothek);
    Hauptfelder felder;
    felder.beiblatt = beiblatt;
    return rendere(felder, datei, false, ausgabe).pdf;
}

void miss(const std::string& quelle, Messung& m, std::unique_ptr<TPDF>& bibliothek) {
    // A sample the program refuses (the outcome table names its error) has no PDF to look in.
    Eingang eingang;
    try {
        eingang = eingangaus(liesdatei(quelle));
    } catch (const std::exception& e) {
        m.abgelehnt.push_back(fs::path(quelle).filename().string() + ": " + e.what());
        return;
    }
    const std::vector<Wert> alle = werte(eingang.pdf.empty() ? lies(quelle) : eingang.xml);
    ASSERT_FALSE(alle.empty()) << quelle;
    const Pdf ohne = liespdf(pdfvon(quelle, false, bibliothek));
    const Pdf mit = liespdf(pdfvon(quelle, true, bibliothek));
    // The sheet only adds pages.
    EXPECT_GT(mit.seiten.size(), ohne.seiten.size());
    const Text2 brief = lesetext(ohne);
    const Text2 mitblatt = lesetext(mit);
    ASSERT_FALSE(brief.ganz.empty()) << quelle;
    for (const Wert& w : alle) {
        m.werte += 1;
        if (gefunden(w, brief)) {
            m.vorher += 1;
        }
        if (gefunden(w, mitblatt)) {
            m.nachher += 1;
        } else {
            m.fehlend.push_back(fs::path(quelle).filename().string() + " " + w.pfad + " = " +
                                w.text.substr(0, 80));
        }
    }
}

double anteil(std::size_t teil, std::size_t ganz) {
    return ganz == 0 ? 0.0 : 100.0 * static_cast<double>(teil) / static_cast<double>(ganz);
}

// Every public sample, UBL, CII and the hybrid PDFs' XML: with the sheet at least 99 % of
// the values are found in the PDF; the report gives the share before and after and names each
// value not found.
TEST(Abdeckung, NeunundneunzigProzentJedesOeffentlichenBelegsImPdf) {
    std::vector<std::string> quellen = xmldateien(TOLVEK_CORPUS_DIR);
    const std::vector<std::string> cii = xmldateien(TOLVEK_CII_CORPUS);
    const std::vector<std::string> pdf = dateienmit(TOLVEK_PDF_CORPUS, ".pdf");
    ASSERT_FALSE(quellen.empty());
    ASSERT_FALSE(cii.empty());
    ASSERT_FALSE(pdf.empty());
    quellen.insert(quellen.end(), cii.begin(), cii.end());
    quellen.insert(quellen.end(), pdf.begin(), pdf.end());

    std::unique_ptr<TPDF> bibliothek;
    Messung m;
    for (const std::string& quelle : quellen) {
        SCOPED_TRACE(quelle);
        try {
            miss(quelle, m, bibliothek);
        } catch (const std::exception& e) {
            ADD_FAILURE() << quelle << ": " << e.what();
        }
    }
    std::cout << std::fixed << std::setprecision(2) << "[ Abdeckung ] "
              << quellen.size() - m.abgelehnt.size() << " Belege, " << m.werte
              << " Werte; nur Beleg: " << anteil(m.vorher, m.werte)
              << " %, mit Beiblatt: " << anteil(m.nachher, m.werte) << " %\n";
    for (const std::string& f : m.abgelehnt) {
        std::cout << "[ abgelehnt ] " << f << "\n";
    }
    for (const std::string& f : m.fehlend) {
        std::cout << "[ nicht gefunden ] " << f << "\n";
    }
    EXPECT_GE(anteil(m.nachher, m.werte), 99.0) << m.fehlend.size() << " values not found";
    // The letter alone stays as it was: the sheet is what adds.
    EXPECT_LT(m.vorher, m.nachher);
}

}  // namespace
}  // namespace tolvek::test
