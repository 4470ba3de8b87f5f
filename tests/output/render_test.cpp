// tolvek-render end to end: fixtures rendered by the program, the PDFs read back with poppler.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lauf/renderlauf.h"
#include "output/pdfausgabe.h"
#include "tests/support/pdfpruefung.h"
#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

using Lauf = Programmlauf;

Lauf render(const std::vector<std::string>& argumente, const std::string& ordner) {
    return starte(TOLVEK_RENDER, argumente, ordner);
}

// Copies a fixture into the folder (the PDF lands beside the e-invoice).
std::string kopie(const std::string& fixturename, const std::string& ordner) {
    const std::string ziel = ordner + "/" + fixturename;
    fs::copy_file(fixture("invoices/" + fixturename), ziel, fs::copy_options::overwrite_existing);
    return ziel;
}

TEST(TolvekRender, FixturesStehenWoSieHingehoeren) {
    const std::string ordner = scratchordner();
    for (const char* name : {"voll.xml", "voll-lf.xml", "voll-minified.xml", "karg.xml"}) {
        SCOPED_TRACE(name);
        const std::string datei = kopie(name, ordner);
        const Lauf lauf = render({datei}, ordner);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        // The full invoice adds up; the sparse one has no line, which is worth a word.
        EXPECT_EQ(lauf.fehler, std::string(name) == "karg.xml"
                                   ? datei +
                                         ": Hinweis BR-16: Die Rechnung enth\xC3\xA4lt keine "
                                         "Positionen.\n"
                                   : "");
        const std::string pdfpfad = lauf.aus.substr(0, lauf.aus.find('\n'));
        EXPECT_EQ(lauf.aus, pdfpfad + "\n");
        EXPECT_EQ(fs::path(pdfpfad).parent_path(), fs::path(ordner));

        const Pdf pdf = liespdf(pdfpfad);
        ASSERT_TRUE(pdf.geladen);
        EXPECT_EQ(pdf.meldungen, std::vector<std::string>{});
        // The letter's page and the supplementary sheet's.
        const Aufzeichnung erwartet = rendereaufzeichnung(datei, false, true);
        EXPECT_EQ(erwartet.seiten(), 2);
        EXPECT_EQ(pdf.seiten.size(), 2U);
        ASSERT_FALSE(pdf.schriften.empty());
        for (const Schriftangabe& s : pdf.schriften) {
            EXPECT_NE(s.name.find("LiberationSans"), std::string::npos) << s.name;
            EXPECT_TRUE(s.eingebettet);
        }
        EXPECT_GT(pruefepositionen(erwartet, pdf), 50);
        fs::remove(pdfpfad);
    }
}

// Three pages of the letter alone: every text in place, one footer per page, continuation
// headers 2 and 3.
TEST(TolvekRender, MehrereSeiten) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(42);
    r.posten[16].name = std::string(60, 'L');
    const std::string datei = schreibe(ordner, "r.xml", r.xml());
    const Lauf lauf = render({"--langtext", "--ohne-beiblatt", datei}, ordner);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Pdf pdf = liespdf(ordner + "/Beleg-R-1.pdf");
    ASSERT_EQ(pdf.seiten.size(), 3U);
    const Aufzeichnung erwartet = rendereaufzeichnung(datei, true);
    pruefepositionen(erwartet, pdf);
    const std::string linie(110, '_');
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE("page " + std::to_string(s));
        int fuss = 0;
        for (const Wort& w : pdf.seiten[static_cast<std::size_t>(s - 1)].woerter) {
            if (w.text == linie &&
                std::abs((pdf.seiten[0].hoehe - grundlinie(w, 8)) - 71.0) <= 0.5) {
                ++fuss;
            }
        }
        EXPECT_EQ(fuss, 1);
        EXPECT_EQ(zaehle(pdf, s, "Seite"), s == 1 ? 0 : 1);
    }
}

TEST(TolvekRender, Aufrufe) {
    const std::string ordner = scratchordner();
    const Lauf version = render({"--version"}, ordner);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.aus, "Tolvek Kavrin Version 20.25.01\n");
    const Lauf hilfe = render({"--help"}, ordner);
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_NE(
        hilfe.aus.find("tolvek-render [--langtext] [--ohne-beiblatt] [--ubl] [--xml] [--anhaenge]\n"
                       "                     [--streng] [--printer NAME] DATEI..."),
        std::string::npos);
    for (const std::vector<std::string>& falsch : {std::vector<std::string>{},
                                                   {"--langtext"},
                                                   {"--bunt", "a.xml"},
                                                   {"a.xml", "--printer"},
                                                   {"-j", "0", "a.xml"},
                                                   {"-jx", "a.xml"},
                                                   {"--jobs=2x", "a.xml"},
                                                   {"a.xml", "-j"}}) {
        const Lauf l = render(falsch, ordner);
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.aus, "");
        EXPECT_NE(l.fehler.find("tolvek-render: "), std::string::npos);
    }
}

// A bare file name puts the PDF into the current directory, and its full path is printed.
TEST(TolvekRender, DateinameOhneOrdner) {
    const std::string ordner = scratchordner();
    kopie("karg.xml", ordner);
    const std::string befehl =
        "cd " + zitiert(ordner) + " && " + zitiert(TOLVEK_RENDER) + " karg.xml >stdout 2>stderr";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << lies(ordner + "/stderr");
    EXPECT_EQ(lies(ordner + "/stdout"), ordner + "/Beleg-K-1.pdf\n");
    EXPECT_TRUE(fs::exists(ordner + "/Beleg-K-1.pdf"));
}

// A printer the system does not know ends the program before any file is read.
TEST(TolvekRender, UnbekannterDrucker) {
    const std::string ordner = scratchordner();
    const std::string datei = kopie("voll.xml", ordner);
    const Lauf lauf = render({"--printer", "Tolvek-gibt-es-nicht", datei}, ordner);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find("tolvek-render: Drucker nicht gefunden: Tolvek-gibt-es-nicht\n"),
              std::string::npos)
        << lauf.fehler;
}

// The printing half hands Qt none of the user's arguments: file names that Qt would take for
// its own options (a platform that does not exist) leave the printer check to report.
TEST(TolvekRender, QtSiehtKeineArgumente) {
    const std::string ordner = scratchordner();
    const Lauf lauf = render({"--printer", "Tolvek-gibt-es-nicht", "--", "-platform", "keine",
                              "-display", ":99", "a.xml"},
                             ordner);
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("tolvek-render: Drucker nicht gefunden: Tolvek-gibt-es-nicht\n"),
              std::string::npos)
        << lauf.fehler;
}

// A failing file is reported with its path and the message; the others are still rendered.
TEST(TolvekRender, FehlerUndWeiter) {
    const std::string ordner = scratchordner();
    const std::string gut = kopie("voll.xml", ordner);
    const std::string fehlt = ordner + "/fehlt.xml";
    Rechnung kaputt = Rechnung::mitposten(2);
    kaputt.nummer = "KAPUTT";
    kaputt.posten[1].betrag = "1.234.56";
    const std::string schlecht = schreibe(ordner, "kaputt.xml", kaputt.xml());
    Rechnung schraeg = Rechnung::mitposten(1);
    schraeg.nummer = "RE/2024/001";
    const std::string nummer = schreibe(ordner, "schraeg.xml", schraeg.xml());

    const Lauf lauf = render({fehlt, gut, schlecht, nummer}, ordner);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, ordner + "/Beleg-RE-4711.pdf\n" + ordner + "/Beleg-RE_2024_001.pdf\n");
    EXPECT_EQ(lauf.fehler, fehlt + ": Datei nicht gefunden\n" + schlecht +
                               ": '1,234,56' ist kein g\xC3\xBCltiger Gleitkommawert\n");
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-KAPUTT.pdf"));
    // The failed invoice's pages did not go into the next file.
    const Pdf pdf = liespdf(ordner + "/Beleg-RE_2024_001.pdf");
    ASSERT_EQ(pdf.seiten.size(), 2U);  // the letter and its sheet
    EXPECT_EQ(zaehle(pdf, 1, "KAPUTT"), 0);
    EXPECT_EQ(zaehle(pdf, 2, "KAPUTT"), 0);
    EXPECT_EQ(zaehle(pdf, 1, "RE/2024/001"), 2);  // the number row and the title
}

// Invoices of different suppliers may share a number: one call writes each its own PDF, the
// later one numbered; a second call replaces what the first wrote instead of adding copies.
TEST(TolvekRender, GleicheNummerInEinemAufruf) {
    const std::string ordner = scratchordner();
    std::vector<std::string> dateien;
    for (const char* lieferant : {"a", "b", "c"}) {
        Rechnung r = Rechnung::mitposten(1);
        r.nummer = "1234567";
        r.posten[0].name = std::string("Ware von ") + lieferant;
        dateien.push_back(schreibe(ordner, std::string(lieferant) + ".xml", r.xml()));
    }
    const std::vector<std::string> pdfs = {ordner + "/Beleg-1234567.pdf",
                                           ordner + "/Beleg-1234567 (2).pdf",
                                           ordner + "/Beleg-1234567 (3).pdf"};
    for (int aufruf = 1; aufruf <= 2; ++aufruf) {
        SCOPED_TRACE("call " + std::to_string(aufruf));
        const Lauf lauf = render(dateien, ordner);
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_EQ(lauf.aus, pdfs[0] + "\n" + pdfs[1] + "\n" + pdfs[2] + "\n");
        const char* lieferanten[] = {"a", "b", "c"};
        for (std::size_t i = 0; i < pdfs.size(); ++i) {
            const Pdf pdf = liespdf(pdfs[i]);
            ASSERT_TRUE(pdf.geladen) << pdfs[i];
            EXPECT_EQ(zaehle(pdf, 1, lieferanten[i]), 1) << pdfs[i];
        }
        EXPECT_FALSE(fs::exists(ordner + "/Beleg-1234567 (4).pdf"));
    }
}

// Side by side, the results come out in the order of the files, each file reported as with
// one job: the same paths, the same numbering of same-number invoices, the same errors.
TEST(TolvekRender, NebeneinanderWieNacheinander) {
    const std::string basis = scratchordner();
    // The first of a number is the largest, so that the later small ones of the same number
    // would be done first if nothing kept the order.
    struct Datei {
        std::string name;
        std::string nummer;
        int posten;
        std::string betrag = "10.00";
    };
    const std::vector<Datei> dateien = {
        {"a.xml", "1234567", 400},
        {"b.xml", "1234567", 3, "1.234.56"},  // fails before it asks for a path
        {"fehlt.xml", "", 0},
        {"c.xml", "1234567", 1},
        {"d.xml", "1234567", 1},
        {"klein1.xml", "K-1", 1},
        {"klein2.xml", "K-2", 2},
        {"gross.xml", "G-1", 100},
    };
    for (const char* jobs : {"-j1", "-j2", "-j8", ""}) {
        SCOPED_TRACE(std::string("jobs ") + jobs);
        const std::string ordner = basis + "/" + (*jobs != 0 ? jobs : "standard");
        fs::create_directories(ordner);
        std::vector<std::string> argumente;
        if (*jobs != 0) {
            argumente.emplace_back(jobs);
        }
        for (const Datei& d : dateien) {
            if (d.posten > 0) {
                Rechnung r = Rechnung::mitposten(d.posten);
                r.nummer = d.nummer;
                r.posten[0].name = "Ware " + d.name;
                r.posten.back().betrag = d.betrag;
                schreibe(ordner, d.name, r.xml());
            }
            argumente.push_back(ordner + "/" + d.name);
        }
        const Lauf lauf = render(argumente, ordner);
        EXPECT_EQ(lauf.status, 1);
        const std::vector<std::pair<std::string, std::string>> pdfs = {
            {"Beleg-1234567.pdf", "a.xml"},     {"Beleg-1234567 (2).pdf", "c.xml"},
            {"Beleg-1234567 (3).pdf", "d.xml"}, {"Beleg-K-1.pdf", "klein1.xml"},
            {"Beleg-K-2.pdf", "klein2.xml"},    {"Beleg-G-1.pdf", "gross.xml"}};
        std::string aus;
        for (const auto& [pdf, quelle] : pdfs) {
            aus += ordner + "/" + pdf + "\n";
            const Pdf gelesen = liespdf(ordner + "/" + pdf);
            ASSERT_TRUE(gelesen.geladen) << pdf;
            EXPECT_EQ(zaehle(gelesen, 1, quelle), 1) << pdf;
        }
        EXPECT_EQ(lauf.aus, aus);
        EXPECT_EQ(lauf.fehler, ordner +
                                   "/b.xml: '1,234,56' ist kein g\xC3\xBCltiger Gleitkommawert\n" +
                                   ordner + "/fehlt.xml: Datei nicht gefunden\n");
        EXPECT_FALSE(fs::exists(ordner + "/Beleg-1234567 (4).pdf"));
    }
}

// The family's face as fontconfig matches it by name, "" when fontconfig has none.
std::string schriftdatei(const char* familie) {
    FcPattern* muster = FcNameParse(reinterpret_cast<const FcChar8*>(familie));
    FcConfigSubstitute(nullptr, muster, FcMatchPattern);
    FcDefaultSubstitute(muster);
    FcResult ergebnis = FcResultNoMatch;
    FcPattern* treffer = FcFontMatch(nullptr, muster, &ergebnis);
    FcPatternDestroy(muster);
    std::string datei;
    FcChar8* s = nullptr;
    if (treffer != nullptr && FcPatternGetString(treffer, FC_FILE, 0, &s) == FcResultMatch) {
        datei = reinterpret_cast<const char*>(s);
    }
    if (treffer != nullptr) {
        FcPatternDestroy(treffer);
    }
    return datei;
}

// The font names a PDF embeds ("/BaseFont /ABCDEF+LiberationSans" gives "LiberationSans").
std::vector<std::string> schriftnamen(const std::string& pdf) {
    std::vector<std::string> namen;
    const std::string text = lies(pdf);
    for (std::size_t p = text.find("/BaseFont /"); p != std::string::npos;
         p = text.find("/BaseFont /", p + 1)) {
        std::size_t anfang = p + 11;
        const std::size_t ende = text.find_first_of(" \n\r/>", anfang);
        const std::size_t plus = text.find('+', anfang);
        if (plus != std::string::npos && plus < ende) {
            anfang = plus + 1;
        }
        namen.push_back(text.substr(anfang, ende - anfang));
    }
    return namen;
}

// fontconfig's match comes from the cache of an earlier process while nothing it depends on has
// changed, and from fontconfig again as soon as the matched font file has: the cache is shown
// at work by pointing its entry at another face.
TEST(TolvekRender, SchriftcacheFolgtDenSchriften) {
    const std::string ordner = scratchordner();
    const std::string datei = kopie("voll.xml", ordner);
    const std::string pdf = ordner + "/Beleg-RE-4711.pdf";
    const std::string cache = ordner + "/cache/tolvek-kavrin/schriften";
    const auto lauf = [&] {
        return starte("env", {"XDG_CACHE_HOME=" + ordner + "/cache", TOLVEK_RENDER, datei}, ordner);
    };

    ASSERT_EQ(lauf().status, 0);
    const std::string ohnecache = lies(pdf);
    const std::vector<std::string> gewohnt = schriftnamen(pdf);
    ASSERT_FALSE(gewohnt.empty());
    std::string eintraege = lies(cache);
    ASSERT_NE(eintraege.find("\nf Arial\t"), std::string::npos) << eintraege;
    ASSERT_EQ(lauf().status, 0);
    // Only the creation time may differ between the two documents.
    const auto ohnedatum = [](std::string s) {
        for (const char* schluessel : {"/CreationDate (", "/ModDate ("}) {
            for (std::size_t p = s.find(schluessel); p != std::string::npos;
                 p = s.find(schluessel, p + 1)) {
                s.erase(p, s.find(')', p) - p);
            }
        }
        return s;
    };
    EXPECT_EQ(ohnedatum(lies(pdf)), ohnedatum(ohnecache));

    // Another face, as if fonts had changed and the cache had matched it.
    const std::string andere = schriftdatei("serif");
    const std::string sans = schriftdatei("Arial");
    if (andere.empty() || andere == sans) {
        GTEST_SKIP() << "no second face installed";
    }
    const std::string kopiert = ordner + "/andere-schrift" + fs::path(andere).extension().native();
    fs::copy_file(andere, kopiert);
    struct stat st {};
    ASSERT_EQ(stat(kopiert.c_str(), &st), 0);
    const std::string zeit =
        std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    const std::size_t dateistelle = eintraege.find(":file=", eintraege.find("\nf Arial\t"));
    ASSERT_NE(dateistelle, std::string::npos);
    const std::size_t dateiende = eintraege.find(':', dateistelle + 1);
    eintraege.replace(dateistelle + 6, dateiende - dateistelle - 6, kopiert);
    eintraege.insert(eintraege.find("\nf ") + 1, "w " + zeit + "\t" + kopiert + "\n");
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << eintraege;

    ASSERT_EQ(lauf().status, 0);
    const std::vector<std::string> ausdemcache = schriftnamen(pdf);
    ASSERT_FALSE(ausdemcache.empty());
    EXPECT_NE(ausdemcache, gewohnt);

    // The face changed: the next run asks fontconfig again and writes the cache anew.
    const timeval zeiten[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes(kopiert.c_str(), zeiten), 0);
    ASSERT_EQ(lauf().status, 0);
    EXPECT_EQ(schriftnamen(pdf), gewohnt);
    EXPECT_EQ(lies(cache).find(kopiert), std::string::npos);
}

// A PDF the library could not write is a failure with the path in the message. A folder
// in the way of the file fails the rename even for root.
TEST(TolvekRender, NichtGeschriebenesPdf) {
    const std::string ordner = scratchordner();
    const std::string datei = kopie("voll.xml", ordner);
    fs::create_directories(ordner + "/Beleg-RE-4711.pdf/belegt");
    const Lauf lauf = render({datei}, ordner);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler, datei + ": Die PDF-Datei konnte nicht geschrieben werden: " + ordner +
                               "/Beleg-RE-4711.pdf (Dateizugriff verweigert)\n");
    EXPECT_TRUE(fs::is_directory(ordner + "/Beleg-RE-4711.pdf"));
}

// Without dynapdf.dll beside the program the library's own message is reported.
TEST(TolvekRender, BibliothekFehlt) {
    const std::string ordner = scratchordner();
    const std::string programm = ordner + "/tolvek-render";
    fs::copy_file(TOLVEK_RENDER, programm);
    const std::string datei = kopie("voll.xml", ordner);
    const Lauf lauf = starte(programm, {datei}, ordner);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler, datei + ": Error: Cannot find dynapdf.dll\n");
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-RE-4711.pdf"));
}

// In one process: a run that fails after its first placement drops its document, and the next
// run writes a document of its own pages only.
TEST(PdfRender, FehlgeschlagenerLaufHinterlaesstNichts) {
    const std::string ordner = scratchordner();
    Rechnung kaputt = Rechnung::mitposten(20);
    kaputt.nummer = "KAPUTT";
    kaputt.posten[19].betrag = "x";
    const std::string schlecht = schreibe(ordner, "kaputt.xml", kaputt.xml());
    const std::string gut = kopie("voll.xml", ordner);

    std::unique_ptr<TPDF> pdf;
    {
        PdfAusgabe ausgabe(pdf);
        Hauptfelder felder;
        EXPECT_THROW(rendere(felder, schlecht, false, ausgabe), EConvertError);
    }
    EXPECT_FALSE(pdf);
    PdfAusgabe ausgabe(pdf);
    Hauptfelder felder;
    const Text pfad = rendere(felder, gut, false, ausgabe).pdf;
    EXPECT_EQ(pfad, ordner + "/Beleg-RE-4711.pdf");
    EXPECT_EQ(felder.dateiname, "Beleg-RE-4711.pdf");
    const Pdf gelesen = liespdf(pfad);
    ASSERT_EQ(gelesen.seiten.size(), 2U);  // the letter and its sheet
    EXPECT_EQ(zaehle(gelesen, 1, "KAPUTT"), 0);
    EXPECT_EQ(zaehle(gelesen, 2, "KAPUTT"), 0);
    pruefepositionen(rendereaufzeichnung(gut, false, true), gelesen);
    EXPECT_FALSE(fs::exists(ordner + "/Beleg-KAPUTT.pdf"));
}

// Findings go to standard error as "FILE: Hinweis RULE: TEXT", each after its file's path, in
// the order of the files also side by side, and do not fail the file.
TEST(TolvekRender, HinweiseFolgenDemPfadIhrerDatei) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(2);
    r.nummer = "MIT-HINWEISEN";
    // Two stated totals that are no amounts: the letter shows them as written, and reading the
    // business terms finds both.
    r.gesamt =
        "<cbc:TaxInclusiveAmount currencyID=\"EUR\">hundert</cbc:TaxInclusiveAmount>\n"
        "<cbc:PayableAmount currencyID=\"EUR\">elf</cbc:PayableAmount>\n";
    const std::string mit = schreibe(ordner, "mit.xml", r.xml());
    const std::string ohne = kopie("voll.xml", ordner);

    std::string erwartet;
    for (const std::string& datei : {mit, ohne, mit}) {
        Aufzeichnung a;
        Hauptfelder felder;
        const Renderergebnis e = rendere(felder, datei, false, a);
        erwartet += a.pdfpfad() + "\n";
        for (const Befund& b : e.befunde) {
            erwartet += datei + ": Hinweis " + b.regel + ": " + b.text + "\n";
        }
        if (datei == mit) {
            EXPECT_GE(e.befunde.size(), 2U);
        }
    }
    // The second run of the same number gets its numbered copy.
    const std::string zweites = ordner + "/Beleg-MIT-HINWEISEN (2).pdf";
    erwartet.replace(erwartet.rfind(ordner + "/Beleg-MIT-HINWEISEN.pdf"),
                     (ordner + "/Beleg-MIT-HINWEISEN.pdf").size(), zweites);

    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(std::string("-j ") + jobs);
        const std::string befehl = "cd " + zitiert(ordner) + " && " + zitiert(TOLVEK_RENDER) +
                                   " -j " + jobs + " " + zitiert(mit) + " " + zitiert(ohne) + " " +
                                   zitiert(mit) + " >" + zitiert(ordner + "/beides") +
                                   " 2>&1 </dev/null";
        const int status = std::system(befehl.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(lies(ordner + "/beides"), erwartet);
    }
}

// With --streng, findings make the exit status 3 once every file rendered; a failed file's 1
// and a bad call's 2 come first, and without findings it stays 0.
TEST(TolvekRender, StrengMachtHinweiseZumStatus) {
    const std::string ordner = scratchordner();
    Rechnung r = Rechnung::mitposten(1);
    r.gesamt = "<cbc:PayableAmount currencyID=\"EUR\">elf</cbc:PayableAmount>\n";
    const std::string mit = schreibe(ordner, "mit.xml", r.xml());
    const std::string ohne = kopie("voll.xml", ordner);
    Aufzeichnung a;
    Hauptfelder felder;
    ASSERT_TRUE(rendere(felder, ohne, false, a).befunde.empty());
    struct Fall {
        std::vector<std::string> argumente;
        int status;
    };
    const Fall faelle[] = {
        {{mit}, 0},
        {{"--streng", ohne}, 0},
        {{"--streng", mit, ohne}, 3},
        {{"--streng", "-j", "2", ohne, mit}, 3},
        {{"--streng", mit, ordner + "/fehlt.xml"}, 1},
        {{"--streng", "--bunt", mit}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente.size());
        EXPECT_EQ(render(f.argumente, ordner).status, f.status);
    }
}

// --xml writes a hybrid PDF's embedded e-invoice byte for byte beside it, on the line after
// the PDF's, never over a file: a second call numbers it. --ubl writes the UBL as for CII.
TEST(TolvekRender, EingebetteteRechnungDaneben) {
    const std::string ordner = scratchordner();
    const std::string pdf =
        schreibe(ordner, "lieferant.pdf",
                 lies(std::string(TOLVEK_PDF_CORPUS) +
                      "/v2-correct-MustangGnuaccountingBeispielRE-20201121_508.pdf"));
    const std::string stamm = ordner + "/Beleg-RE-20201121_508";
    const Lauf erster = render({"--xml", "--ubl", pdf}, ordner);
    ASSERT_EQ(erster.status, 0) << erster.fehler;
    EXPECT_EQ(erster.aus, stamm + ".pdf\n" + stamm + ".ubl.xml\n" + stamm + " factur-x.xml\n");
    const std::string xml = lies(stamm + " factur-x.xml");
    EXPECT_EQ(xml.substr(0, 5), "<?xml");
    EXPECT_NE(xml.find("RE-20201121/508"), std::string::npos);
    EXPECT_NE(lies(stamm + ".ubl.xml").find("<cbc:ID>RE-20201121/508</cbc:ID>"), std::string::npos);

    const Lauf zweiter = render({"--xml", pdf}, ordner);
    ASSERT_EQ(zweiter.status, 0) << zweiter.fehler;
    EXPECT_EQ(zweiter.aus, stamm + ".pdf\n" + stamm + " (2) factur-x.xml\n");
    EXPECT_EQ(lies(stamm + " (2) factur-x.xml"), xml);
    EXPECT_EQ(lies(stamm + " factur-x.xml"), xml);

    // An XML e-invoice has nothing embedded.
    const Lauf ohne = render({"--xml", kopie("voll.xml", ordner)}, ordner);
    EXPECT_EQ(ohne.aus, ordner + "/Beleg-RE-4711.pdf\n");
}

// --anhaenge writes each attachment beside the PDF as "Beleg-" + number + " Anhang " + its safe
// name, one path a line after the PDF's; never over a file (" (2)" before the extension, as a
// PDF is numbered), never outside the folder, whatever name the sender chose.
TEST(TolvekRender, AnhaengeDaneben) {
    const std::string ordner = scratchordner();
    std::string xml = lies(fixture("invoices/voll.xml"));
    const auto referenz = [](const std::string& name, const std::string& base64) {
        return "<cac:AdditionalDocumentReference>\n<cbc:ID>1</cbc:ID>\n<cac:Attachment>\n"
               "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"text/csv\" filename=\"" +
               name + "\">" + base64 +
               "</cbc:EmbeddedDocumentBinaryObject>\n</cac:Attachment>\n"
               "</cac:AdditionalDocumentReference>\n";
    };
    xml.insert(xml.find("<cac:AccountingSupplierParty>"),
               referenz("Zeiten.csv", "MTsy") + referenz("../../../Zeiten.csv", "Mzs0") +
                   referenz("/tmp/weg", "NTs2") + referenz("kaputt.csv", "!!") +
                   referenz("", "Nzs4"));
    const std::string rechnung = schreibe(ordner, "anhaenge.xml", xml);
    const std::string stamm = ordner + "/Beleg-RE-4711";

    const Lauf erster = render({"--anhaenge", rechnung}, ordner);
    ASSERT_EQ(erster.status, 0) << erster.fehler;
    EXPECT_EQ(erster.aus, stamm + ".pdf\n" + stamm + " Anhang Zeiten.csv\n" + stamm +
                              " Anhang Zeiten (2).csv\n" + stamm + " Anhang weg\n" + stamm +
                              " Anhang Anhang-5.csv\n");
    EXPECT_NE(erster.fehler.find("Hinweis ANHANG"), std::string::npos) << erster.fehler;
    EXPECT_EQ(lies(stamm + " Anhang Zeiten.csv"), "1;2");
    EXPECT_EQ(lies(stamm + " Anhang Zeiten (2).csv"), "3;4");
    EXPECT_EQ(lies(stamm + " Anhang weg"), "5;6");
    EXPECT_EQ(lies(stamm + " Anhang Anhang-5.csv"), "7;8");

    // A second call updates the PDF and numbers every attachment on: nothing is replaced.
    const Lauf zweiter = render({"--anhaenge", rechnung}, ordner);
    ASSERT_EQ(zweiter.status, 0) << zweiter.fehler;
    EXPECT_EQ(zweiter.aus, stamm + ".pdf\n" + stamm + " Anhang Zeiten (3).csv\n" + stamm +
                               " Anhang Zeiten (4).csv\n" + stamm + " Anhang weg (2)\n" + stamm +
                               " Anhang Anhang-5 (2).csv\n");
    EXPECT_EQ(lies(stamm + " Anhang Zeiten.csv"), "1;2");
    EXPECT_EQ(lies(stamm + " Anhang Zeiten (3).csv"), "1;2");
    EXPECT_EQ(lies(stamm + " Anhang Zeiten (4).csv"), "3;4");

    // Without the option, nothing but the PDF.
    const Lauf ohne = render({rechnung}, ordner);
    EXPECT_EQ(ohne.aus, stamm + ".pdf\n");
}

}  // namespace
}  // namespace tolvek::test
