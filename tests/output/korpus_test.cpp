// The public sample e-invoices: each one renders to a PDF whose pages and texts match the
// recorded layout, or ends with an error the layout names.
#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layout/renderlauf.h"
#include "output/pdfausgabe.h"
#include "pdfpruefung.h"
#include "tests/layout/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> korpus() {
    std::vector<fs::path> dateien;
    if (fs::is_directory(TOLVEK_CORPUS_DIR)) {
        for (const auto& e : fs::directory_iterator(TOLVEK_CORPUS_DIR)) {
            if (e.path().extension() == ".xml") {
                dateien.push_back(e.path());
            }
        }
    }
    std::sort(dateien.begin(), dateien.end());
    return dateien;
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

TEST(Korpus, JedeRechnungWirdPdfOderBekannterFehler) {
    const std::vector<fs::path> dateien = korpus();
    if (dateien.empty()) {
        FAIL() << "no sample e-invoices in " << TOLVEK_CORPUS_DIR;
    }
    const std::string ordner = scratchordner();
    std::unique_ptr<TPDF> pdf;  // one library instance for all, as in the programs
    std::map<std::string, std::vector<std::string>> fehler;
    int pdfs = 0;
    for (const fs::path& quelle : dateien) {
        const std::string name = quelle.filename().string();
        SCOPED_TRACE(name);
        const std::string datei = ordner + "/" + name;
        fs::copy_file(quelle, datei, fs::copy_options::overwrite_existing);
        try {
            PdfAusgabe ausgabe(pdf);
            Hauptfelder felder;
            const Text pfad = rendere(felder, datei, false, ausgabe);
            ASSERT_TRUE(fs::exists(pfad));
            EXPECT_EQ(fs::path(pfad).parent_path(), fs::path(ordner));
            const Pdf gelesen = lies(pfad);
            ASSERT_TRUE(gelesen.geladen);
            const Aufzeichnung erwartet = rendereaufzeichnung(datei);
            EXPECT_EQ(static_cast<int>(gelesen.seiten.size()), erwartet.seiten());
            // Values are placed unmeasured and may run into the next column, where poppler
            // joins them with their neighbour; the layout's own labels and rules never do.
            EXPECT_GE(pruefepositionen(erwartet, gelesen, 0.5, beschriftung), 15);
            fs::remove(pfad);
            ++pdfs;
        } catch (const EConvertError& e) {
            // An amount of a summed item that is no number; nothing may have been written.
            fehler[e.what()].push_back(name);
            EXPECT_FALSE(pdf) << "the failed run's document was not dropped";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected error: " << e.what();
        }
    }
    for (const auto& [meldung, namen] : fehler) {
        std::string liste;
        for (const std::string& n : namen) {
            liste += " " + n;
        }
        std::cout << "[ corpus   ] " << meldung << ":" << liste << "\n";
    }
    std::cout << "[ corpus   ] " << pdfs << " of " << dateien.size() << " rendered to PDF\n";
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
        for (const fs::path& datei : korpus()) {
            SCOPED_TRACE(std::string(name) + " " + datei.filename().string());
            std::vector<std::string> zeilen;
            try {
                zeilen = sichtbar(rendereaufzeichnung(datei.string()));
            } catch (const std::exception& e) {
                zeilen = {e.what()};
            }
            auto [eintrag, neu] = deutsch.try_emplace(datei.string(), zeilen);
            if (!neu) {
                EXPECT_EQ(zeilen, eintrag->second);
            }
        }
    }
    setlocale(LC_ALL, vorher.c_str());
    // de_DE and en_US are made by the install script; C.UTF-8 and C come with the C library.
    EXPECT_GE(geprueft.size(), 3U);
}

std::string ganzedatei(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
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
    for (const fs::path& datei : korpus()) {
        SCOPED_TRACE(datei.filename().string());
        const std::string xml = ganzedatei(datei);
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
        for (const std::string& z : summenzeilen(rendereaufzeichnung(datei.string()))) {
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
