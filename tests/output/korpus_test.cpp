// The public sample e-invoices: each one renders to a PDF whose pages and texts match the
// recorded layout, or ends with an error the layout names.
#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "lauf/renderlauf.h"
#include "output/pdfausgabe.h"
#include "tests/support/golden.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> korpus() {
    return xmldateien(TOLVEK_CORPUS_DIR);
}

bool beschriftung(const Platzierung& p) {
    static const std::set<Text> texte = {"Rechnungsnummer:",
                                         "Rechnungsdatum:",
                                         "Lieferdatum:",
                                         "F\xE4lligkeit:",
                                         "W\xE4hrung:",
                                         "Pos",
                                         "ArtikelNr",
                                         "Bezeichnung",
                                         "Menge",
                                         "MWST",
                                         "Einzelpreis",
                                         "Gesamtpreis",
                                         "Nettosumme",
                                         "Bruttosumme",
                                         "Zahlungsbetrag",
                                         Text(110, '_'),
                                         Text(42, '_')};
    return texte.count(p.text) > 0;
}

// Renders one sample into the folder as the programs do and returns the outcome as the table
// writes it: "PDF, 1 Seite", "PDF, N Seiten" or "Fehler: " and the exact message.
std::string ausgang(const std::string& quelle, const std::string& ordner,
                    std::unique_ptr<TPDF>& pdf) {
    const std::string datei = ordner + "/" + fs::path(quelle).filename().string();
    fs::copy_file(quelle, datei, fs::copy_options::overwrite_existing);
    try {
        PdfAusgabe ausgabe(pdf);
        // The letter alone: the table stays what it was before the sheet; the sheet's own
        // pages are measured by the beiblatt tests.
        Hauptfelder felder;
        felder.beiblatt = false;
        const Text pfad = rendere(felder, datei, false, ausgabe).pdf;
        EXPECT_TRUE(fs::exists(pfad));
        EXPECT_EQ(fs::path(pfad).parent_path(), fs::path(ordner));
        const Pdf gelesen = liespdf(pfad);
        EXPECT_TRUE(gelesen.geladen);
        const Aufzeichnung erwartet = rendereaufzeichnung(datei);
        EXPECT_EQ(static_cast<int>(gelesen.seiten.size()), erwartet.seiten());
        // Values are placed unmeasured and may run into the next column, where poppler
        // joins them with their neighbour; the layout's own labels and rules never do.
        EXPECT_GE(pruefepositionen(erwartet, gelesen, 0.5, beschriftung), 15);
        fs::remove(pfad);
        const std::size_t seiten = gelesen.seiten.size();
        return "PDF, " + std::to_string(seiten) + (seiten == 1 ? " Seite" : " Seiten");
    } catch (const std::exception& e) {
        EXPECT_FALSE(pdf) << "the failed run's document was not dropped";
        return std::string("Fehler: ") + e.what();
    }
}

// Every public sample, UBL and CII, against the table of what it gives: a PDF of its page
// count or the exact error. Any change of outcome fails, also one that made every sample an
// error. TOLVEK_GOLDEN_NEU=1 rewrites the table.
TEST(Korpus, JedeRechnungWirdPdfOderBekannterFehler) {
    const std::vector<std::string> ubl = korpus();
    const std::vector<std::string> cii = xmldateien(TOLVEK_CII_CORPUS);
    ASSERT_FALSE(ubl.empty()) << "no sample e-invoices in " << TOLVEK_CORPUS_DIR;
    ASSERT_FALSE(cii.empty()) << "no CII samples in " << TOLVEK_CII_CORPUS;
    std::unique_ptr<TPDF> pdf;  // one library instance for all, as in the programs
    std::string tabelle;
    for (const auto& [art, dateien] : {std::pair{"ubl", &ubl}, std::pair{"cii", &cii}}) {
        for (const std::string& quelle : *dateien) {
            const std::string name = std::string(art) + "/" + fs::path(quelle).filename().string();
            SCOPED_TRACE(name);
            // A folder per sample: a CII run leaves its converted UBL file beside the PDF.
            tabelle += name + "\t" + ausgang(quelle, scratchordner(), pdf) + "\n";
        }
    }
    EXPECT_TRUE(stimmtmitgolden("korpus/ausgang.tsv", tabelle));
}

// Every sample reads and prints the same whatever the regional setting: the document is German.
TEST(Korpus, GleichUnterJedemLocale) {
    const std::string vorher = setlocale(LC_ALL, nullptr);
    std::map<std::string, std::vector<std::string>> deutsch;
    std::vector<std::string> geprueft;
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8", "C"}) {
        if (setlocale(LC_ALL, name) == nullptr) {
            std::cout << "[ corpus   ] locale " << name << " not installed\n";
            continue;
        }
        geprueft.push_back(name);
        for (const std::string& datei : korpus()) {
            SCOPED_TRACE(std::string(name) + " " + fs::path(datei).filename().string());
            std::vector<std::string> zeilen;
            try {
                zeilen = sichtbar(rendereaufzeichnung(datei));
            } catch (const std::exception& e) {
                zeilen = {e.what()};
            }
            auto [eintrag, neu] = deutsch.try_emplace(datei, zeilen);
            if (!neu) {
                EXPECT_EQ(zeilen, eintrag->second);
            }
        }
    }
    setlocale(LC_ALL, vorher.c_str());
    // de_DE and en_US are made by the install script; C.UTF-8 and C come with the C library.
    EXPECT_GE(geprueft.size(), 3U);
}

// A number as the file writes it, read without any locale.
double zahl(const std::string& t) {
    double x = 0.0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), x);
    EXPECT_TRUE(fehler == std::errc() && ende == t.data() + t.size()) << t;
    return x;
}

std::string zweistellig(double x) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.2f", x);
    std::string t = puffer;
    std::replace(t.begin(), t.end(), '.', ',');
    return t == "-0,00" ? "0,00" : t;
}

// The per-rate rows are the breakdown each file states in its cac:TaxSubtotal blocks, read here
// with patterns of their own.
TEST(Korpus, SteuerzeilenWieAusgewiesen) {
    const std::regex teilsumme(R"(<cac:TaxSubtotal>([\s\S]*?)</cac:TaxSubtotal>)");
    const std::regex netto(R"(<cbc:TaxableAmount currencyID="EUR">([^<]*)</cbc:TaxableAmount>)");
    const std::regex mwst(R"(<cbc:TaxAmount currencyID="EUR">([^<]*)</cbc:TaxAmount>)");
    const std::regex satz(R"(<cbc:Percent>([^<]*)</cbc:Percent>)");
    int mitaufschluesselung = 0;
    for (const std::string& datei : korpus()) {
        SCOPED_TRACE(fs::path(datei).filename().string());
        const std::string xml = lies(datei);
        std::map<double, std::pair<double, double>, std::greater<>> gruppen;
        for (auto t = std::sregex_iterator(xml.begin(), xml.end(), teilsumme);
             t != std::sregex_iterator(); ++t) {
            const std::string block = (*t)[1];
            std::smatch n, m, p;
            ASSERT_TRUE(std::regex_search(block, n, netto));
            ASSERT_TRUE(std::regex_search(block, m, mwst));
            const double rate = std::regex_search(block, p, satz) ? zahl(p[1]) : 0.0;
            gruppen[rate].first += zahl(n[1]);
            gruppen[rate].second += zahl(m[1]);
        }
        ASSERT_FALSE(gruppen.empty());
        ++mitaufschluesselung;
        std::vector<std::string> erwartet;
        auto zeilen = [&](double rate, const std::string& satztext) {
            const auto g = gruppen.find(rate);
            if (g != gruppen.end()) {
                if (g->second.first != 0.0) {
                    erwartet.push_back("Netto " + satztext + "=" + zweistellig(g->second.first));
                }
                if (g->second.second != 0.0) {
                    erwartet.push_back("MWSt " + satztext + "=" + zweistellig(g->second.second));
                }
            }
        };
        zeilen(19.0, "19,00");
        zeilen(7.0, "7,00");
        for (const auto& [rate, summen] : gruppen) {
            if (rate != 19.0 && rate != 7.0 && rate != 0.0) {
                zeilen(rate, zweistellig(rate));
            }
        }
        if (gruppen.count(0.0) > 0 && gruppen[0.0].first != 0.0) {
            erwartet.push_back("Netto steuerfrei=" + zweistellig(gruppen[0.0].first));
        }

        std::vector<std::string> gezeigt;
        bool drin = false;
        for (const std::string& z : summenzeilen(rendereaufzeichnung(datei))) {
            if (z.rfind("Bruttosumme=", 0) == 0) {
                break;
            }
            if (drin) {
                gezeigt.push_back(z);
            }
            drin = drin || z.rfind("Nettosumme=", 0) == 0;
        }
        EXPECT_EQ(gezeigt, erwartet);
    }
    EXPECT_EQ(mitaufschluesselung, static_cast<int>(korpus().size()));
}

}  // namespace
}  // namespace tolvek::test
