// The PDF sink against a library that logs every call: the set-up, the coordinates, the font
// call on every placement, page switches, the completion and discarding a document.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "output/aufzeichnung.h"
#include "output/pdfausgabe.h"
#include "output/tpdf.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"

namespace tolvek::test {
namespace {

// The logging library, opened by the test too so that its log can be read and reset; the
// sink loads the same file, so both see one copy of it.
class Protokoll {
  public:
    Protokoll() : handle_(dlopen(FAKE_PROTOKOLL, RTLD_NOW)) {
        if (handle_ == nullptr) {
            throw std::runtime_error(dlerror());
        }
        lesen_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "fakeProtokoll"));
        leeren_ = reinterpret_cast<void (*)()>(dlsym(handle_, "fakeLeeren"));
        close_ = reinterpret_cast<void (*)(int)>(dlsym(handle_, "fakeCloseErgebnis"));
        schrift_ = reinterpret_cast<void (*)(int)>(dlsym(handle_, "fakeSchriftErgebnis"));
        text_ = reinterpret_cast<void (*)(int)>(dlsym(handle_, "fakeTextErgebnis"));
        leeren_();
        close_(1);
        schrift_(1);
        text_(1);
    }
    ~Protokoll() { dlclose(handle_); }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;

    // The calls since the last look, one per element.
    std::vector<std::string> neu() {
        std::vector<std::string> zeilen;
        std::string rest = lesen_();
        leeren_();
        for (std::size_t p; (p = rest.find('\n')) != std::string::npos; rest.erase(0, p + 1)) {
            zeilen.push_back(rest.substr(0, p));
        }
        return zeilen;
    }
    void closeergebnis(int e) { close_(e); }
    void schriftergebnis(int e) { schrift_(e); }
    void textergebnis(int e) { text_(e); }

  private:
    void* handle_;
    const char* (*lesen_)() = nullptr;
    void (*leeren_)() = nullptr;
    void (*close_)(int) = nullptr;
    void (*schrift_)(int) = nullptr;
    void (*text_)(int) = nullptr;
};

using Zeilen = std::vector<std::string>;

TEST(PdfAusgabe, Koordinaten) {
    struct Fall {
        int mm;
        double y;
    };
    // 2.7 * y rounded with halves to even: 40.5 -> 40, 13.5 -> 14, 67.5 -> 68, 94.5 -> 94.
    for (const Fall& f : std::vector<Fall>{{0, 800},
                                           {5, 786},
                                           {10, 773},
                                           {15, 760},
                                           {25, 732},
                                           {35, 706},
                                           {45, 678},
                                           {109, 506},
                                           {270, 71},
                                           {297, -2},
                                           {-5, 814}}) {
        EXPECT_EQ(PdfAusgabe::pdfy(f.mm), f.y) << "y = " << f.mm;
    }
    for (const auto& [mm, x] :
         std::vector<std::pair<int, double>>{{0, 0}, {115, 345}, {200, 600}}) {
        EXPECT_EQ(PdfAusgabe::pdfx(mm), x) << "x = " << mm;
    }
}

TEST(PdfAusgabe, AufrufeEinesLaufs) {
    Protokoll log;
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);

    ausgabe.drucke(115, 15, "Rechnungsnummer:", "Arial", 8);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(log.neu(), (Zeilen{
                             "NewPDF",
                             "HaveOpenDoc false",
                             "CreateNewPDF ''",
                             "Append",
                             "SetFont Courier 1280 15 -1 2",
                             "SetPageFormat 1",
                             "SetFont Arial 1280 8 -1 2",
                             "WriteText 345 760 'Rechnungsnummer:'",
                         }));
    // Later placements set the font again and write; the text is normalised and converted.
    ausgabe.drucke(20, 5, "M\xC3\xBCller &amp; S\xF6hne \xE2\x82\xAC", "Arial", 14);
    ausgabe.drucke(0, 0, "", "Arial", 8);
    EXPECT_EQ(log.neu(), (Zeilen{
                             "HaveOpenDoc true",
                             "SetFont Arial 1280 14 -1 2",
                             "WriteText 60 786 'M\xC3\xBCller & S\xC3\xB6hne \xE2\x82\xAC'",
                             "HaveOpenDoc true",
                             "SetFont Arial 1280 8 -1 2",
                             "WriteText 0 800 ''",
                         }));
    ausgabe.neueseite();
    EXPECT_EQ(log.neu(), (Zeilen{"EndPage", "Append"}));

    EXPECT_EQ(ausgabe.abschliessen("/tmp/Beleg-1.pdf"), "/tmp/Beleg-1.pdf");
    EXPECT_EQ(log.neu(), (Zeilen{"EndPage", "OpenOutputFile '/tmp/Beleg-1.pdf'", "CloseFile"}));

    // The next run keeps the object and starts a fresh document with the same set-up.
    PdfAusgabe naechste(pdf, FAKE_PROTOKOLL);
    naechste.drucke(20, 25, "x", "Arial", 10);
    EXPECT_EQ(log.neu(), (Zeilen{
                             "HaveOpenDoc false",
                             "CreateNewPDF ''",
                             "Append",
                             "SetFont Courier 1280 15 -1 2",
                             "SetPageFormat 1",
                             "SetFont Arial 1280 10 -1 2",
                             "WriteText 60 732 'x'",
                         }));
    naechste.verwerfen();
    EXPECT_FALSE(pdf);
    EXPECT_EQ(log.neu(), (Zeilen{"DeletePDF"}));
}

// A filled rectangle maps like the texts around it (3 units per mm across, 800 - 2.7 * y down,
// unrounded) and hands the library its lower-left corner; as the first output of a run it
// opens the document. Attachments go over in UTF-16 with their bytes as they are; one the
// library refuses is an error, not a PDF that silently lacks it.
TEST(PdfAusgabe, FuellungenUndAnhaenge) {
    Protokoll log;
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);

    ausgabe.fuelle(115, 15, 10, 5);
    EXPECT_EQ(log.neu(), (Zeilen{
                             "NewPDF",
                             "HaveOpenDoc false",
                             "CreateNewPDF ''",
                             "Append",
                             "SetFont Courier 1280 15 -1 2",
                             "SetPageFormat 1",
                             "FillRect 345 746 30 13.5",
                         }));
    ausgabe.fuelle(20.5, 0, 0.25, 1);
    EXPECT_EQ(log.neu(), (Zeilen{"HaveOpenDoc true", "FillRect 61.5 797.3 0.75 2.7"}));

    ausgabe.haengean(Dateianhang{"Stundenzettel M\xC3\xA4rz.csv", "text/csv",
                                 "Gr\xC3\xB6\xC3\x9F"
                                 "e",
                                 std::string("a;b\0c", 5)});
    EXPECT_EQ(log.neu(), (Zeilen{"HaveOpenDoc true",
                                 "EmbedFile 'Stundenzettel M\xC3\xA4rz.csv' 'text/csv' "
                                 "'Gr\xC3\xB6\xC3\x9F"
                                 "e' 5 'a;b'"}));
    try {
        ausgabe.haengean(Dateianhang{"abgelehnt", "", "", "x"});
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Der Anhang \"abgelehnt\" konnte nicht in die PDF-Datei aufgenommen werden.");
    }
}

// A grid goes to the library whole, as one mask mapped like a rectangle of its full size; one
// the library cannot draw is an error, not a sheet without its code. A sink that knows only
// rectangles gets each run of black cells in a row as one, and nothing of cells that make no
// whole rows.
TEST(PdfAusgabe, RasterAlsEineMaske) {
    Protokoll log;
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);
    ausgabe.rastere(10, 20, 1, 2, 3, {1, 1, 0, 0, 1, 1});
    const Zeilen erste = log.neu();
    EXPECT_EQ(erste.back(), "FillMask 30 735.2 9 10.8 3 2 110 011");
    EXPECT_THROW(ausgabe.rastere(10, 20, 1, 1, 1, {1}), Exception);

    Aufzeichnung aufzeichnung;
    aufzeichnung.rastere(10, 20, 0.5, 1.5, 4, {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1});
    EXPECT_EQ(aufzeichnung.fuellungen(),
              (std::vector<Fuellung>{
                  {1, 10, 20, 1, 1.5}, {1, 11.5, 20, 0.5, 1.5}, {1, 10.5, 23, 1.5, 1.5}}));
    aufzeichnung.rastere(10, 20, 1, 1, 4, {1, 1, 1});
    aufzeichnung.rastere(10, 20, 1, 1, 0, {1});
    EXPECT_EQ(aufzeichnung.fuellungen().size(), 3U);
}

// A font the library cannot find is an error: the page would show nothing of the text. The
// library finds a font when SetFont names it or, at the latest, when the first text is written
// in it.
TEST(PdfAusgabe, OhneSchriftKeinText) {
    for (const bool beimschreiben : {false, true}) {
        SCOPED_TRACE(beimschreiben ? "WriteText fails" : "SetFont fails");
        Protokoll log;
        if (beimschreiben) {
            log.textergebnis(0);
        } else {
            log.schriftergebnis(0);
        }
        std::unique_ptr<TPDF> pdf;
        PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);
        try {
            ausgabe.drucke(20, 5, "a", "Arial", 8);
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Keine verwendbare Schrift f\xC3\xBCr Arial gefunden.");
        }
        int geschrieben = 0;
        for (const std::string& z : log.neu()) {
            geschrieben += z.rfind("WriteText", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(geschrieben, beimschreiben ? 1 : 0);
    }
}

// A document the library did not write is an error, and the failed run's document is dropped
// so that the next run begins a new one.
TEST(PdfAusgabe, NichtGeschriebeneDatei) {
    Protokoll log;
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);
    ausgabe.drucke(20, 5, "a", "Arial", 8);
    log.neu();
    log.closeergebnis(0);
    try {
        ausgabe.abschliessen("/nirgends/Beleg-7.pdf");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Die PDF-Datei konnte nicht geschrieben werden: /nirgends/Beleg-7.pdf");
    }
    EXPECT_EQ(log.neu(),
              (Zeilen{"EndPage", "OpenOutputFile '/nirgends/Beleg-7.pdf'", "CloseFile"}));
    ausgabe.verwerfen();
    EXPECT_FALSE(pdf);
    EXPECT_EQ(log.neu(), (Zeilen{"DeletePDF"}));

    log.closeergebnis(1);
    PdfAusgabe naechste(pdf, FAKE_PROTOKOLL);
    naechste.drucke(20, 5, "b", "Arial", 8);
    const Zeilen z = log.neu();
    ASSERT_GE(z.size(), 3U);
    EXPECT_EQ(z[0], "NewPDF");
    EXPECT_EQ(z[1], "HaveOpenDoc false");
    EXPECT_EQ(z[2], "CreateNewPDF ''");
}

// Written ahead, the document goes under a name of the sink's own beside the target, never
// over a file there, and abschliessen only renames it; a failed write, a rename that fails and
// a run dropped afterwards leave nothing behind, and a failure names the PDF's own path.
TEST(PdfAusgabe, VorabGeschrieben) {
    Protokoll log;
    Tempordner ordner;
    const std::string ziel = ordner / "Beleg-7.pdf";
    std::unique_ptr<TPDF> pdf;
    const auto lauf = [&] {
        auto ausgabe = std::make_unique<PdfAusgabe>(pdf, FAKE_PROTOKOLL);
        ausgabe->drucke(20, 5, "a", "Arial", 8);
        log.neu();
        ausgabe->vorabschreiben(ziel);
        return ausgabe;
    };
    // The library writes over its target, so the name is made a file of the sink's own first:
    // one that already exists stays as it is.
    const std::string fremd =
        ordner.schreibe(".~tolvek-" + std::to_string(::getpid()) + "-v0", "fremd");
    auto ausgabe = lauf();
    const Zeilen z = log.neu();
    ASSERT_EQ(z.size(), 3U);
    EXPECT_EQ(z[0], "EndPage");
    const std::string anfang = "OpenOutputFile '" + ordner.pfad() + "/.~tolvek-";
    EXPECT_EQ(z[1].substr(0, anfang.size()), anfang);
    EXPECT_NE(z[1], "OpenOutputFile '" + fremd + "'");
    EXPECT_EQ(z[2], "CloseFile");
    EXPECT_EQ(ordner.namen().size(), 2U);
    EXPECT_EQ(ausgabe->abschliessen(ziel), ziel);
    EXPECT_TRUE(log.neu().empty());
    EXPECT_EQ(ordner.namen(),
              (std::set<std::string>{"Beleg-7.pdf", fremd.substr(ordner.pfad().size() + 1)}));
    std::filesystem::remove(fremd);
    std::filesystem::remove(ziel);

    // A run dropped after its document was written ahead takes it along.
    ausgabe = lauf();
    ausgabe->verwerfen();
    EXPECT_FALSE(pdf);
    EXPECT_TRUE(ordner.namen().empty());

    // The library fails: the error comes at the completion, with the PDF's own path.
    log.closeergebnis(0);
    ausgabe = lauf();
    EXPECT_TRUE(ordner.namen().empty());
    log.closeergebnis(1);
    try {
        ausgabe->abschliessen(ziel);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ("Die PDF-Datei konnte nicht geschrieben werden: " + ziel).c_str());
    }
    ausgabe->verwerfen();

    // The name cannot be given (a folder holds it): the system's reason, and no file is left.
    std::filesystem::create_directory(ziel);
    ausgabe = lauf();
    try {
        ausgabe->abschliessen(ziel);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ("Die PDF-Datei konnte nicht geschrieben werden: " + ziel + " (" +
                                EInOutError::fromerrno(EISDIR).what() + ")")
                                   .c_str());
    }
    ausgabe->verwerfen();
    EXPECT_EQ(ordner.namen(), (std::set<std::string>{"Beleg-7.pdf"}));
}

// A sink that placed nothing leaves an object of an earlier run alone.
TEST(PdfAusgabe, VerwerfenOhnePlatzierung) {
    Protokoll log;
    std::unique_ptr<TPDF> pdf = TPDF::Create(FAKE_PROTOKOLL);
    PdfAusgabe ausgabe(pdf, FAKE_PROTOKOLL);
    ausgabe.verwerfen();
    EXPECT_TRUE(pdf);
    log.neu();
    ausgabe.neueseite();  // no document of this run: still only the library's page calls
    EXPECT_EQ(log.neu(), (Zeilen{"EndPage", "Append"}));
}

TEST(PdfAusgabe, BibliothekFehlt) {
    std::unique_ptr<TPDF> pdf;
    PdfAusgabe ausgabe(pdf, "tolvek-gibt-es-nicht.dll");
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            ausgabe.drucke(20, 5, "a", "Arial", 8);
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Error: Cannot find tolvek-gibt-es-nicht.dll");
        }
        EXPECT_FALSE(pdf);
    }
    ausgabe.verwerfen();
    EXPECT_FALSE(pdf);
}

}  // namespace
}  // namespace tolvek::test
