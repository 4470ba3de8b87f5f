// TPDF against small fake libraries: the messages of a failed Create, the entry slots, and the
// conversions of arguments and results.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "output/tpdf.h"
#include "tests/dynapdf/fakes/aufzeichnung.h"
#include "text/fehler.h"

namespace tolvek {
namespace {

// Whether the library at path is loaded in this process (RTLD_NOLOAD loads nothing).
bool geladen(const char* path) {
    // RTLD_NOLOAD hands back a handle only when the library is already resident, and that handle
    // adds a reference, so it is closed again at once to leave the count as it was.
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr) {
        dlclose(h);
    }
    return h != nullptr;
}

// The message of the Exception that f raises, or "" when it raises none.
template <typename F>
std::string meldung(F f) {
    try {
        f();
    } catch (const Exception& e) {
        // Only Exception is caught; an exception of any other type propagates and fails the test
        // instead of being compared as a message.
        return e.what();
    }
    return "";
}

// Keeps a fake loaded beside the TPDF object so the test can read what it recorded, also
// after the object is gone.
class Fake {
  public:
    // Opened before TPDF::Create loads the same path, so the library stays mapped by reference
    // count while the TPDF object loads and unloads it, and what the fake recorded can still be
    // read after the object is gone.
    explicit Fake(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Fake() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    // Copying is deleted because two copies would close the one handle twice.
    Fake(const Fake&) = delete;
    Fake& operator=(const Fake&) = delete;

    template <typename T>
    T funktion(const char* name) const {
        // The caller names the function pointer type; a missing symbol yields null, which the
        // tests check with ASSERT_NE before calling.
        return reinterpret_cast<T>(dlsym(handle_, name));
    }

  private:
    void* handle_;
};

TEST(TPDFCreate, FailuresGiveTheirMessageAndLeaveNothingLoaded) {
    struct Fall {
        const char* name;
        std::string bibliothek;
        std::string erwartet;
    };
    // Each case fails at a different stage of Create: the path cannot be opened as a library, an
    // export is missing, or the library's pdfNewPDF returns null.
    const Fall faelle[] = {
        {"no such file", "fehlt/dynapdf.dll", "Error: Cannot find fehlt/dynapdf.dll"},
        {"bare name not on the search path", "nirgends.dll", "Error: Cannot find nirgends.dll"},
        {"a file that is no library", KEINE_BIBLIOTHEK,
         std::string("Error: Cannot find ") + KEINE_BIBLIOTHEK},
        {"no pdfNewPDF", FAKE_ohne_newpdf, "Error loading function: pdfNewPDF"},
        {"pdfNewPDF gives null", FAKE_newpdf_null, "Out of memory!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<TPDF> pdf;
        // pdf is assigned only inside the lambda, so it stays null when Create throws, which the
        // next line checks.
        EXPECT_EQ(meldung([&] { pdf = TPDF::Create(fall.bibliothek); }), fall.erwartet);
        EXPECT_EQ(pdf, nullptr);
        // After a failed Create the library must be closed again, so a probe by the same path
        // finds nothing resident.
        EXPECT_FALSE(geladen(fall.bibliothek.c_str()));
    }
}

TEST(TPDFLoadFunction, MissingExportFailsAtEachUseAndLeavesTheRestWorking) {
    // Create succeeds with this fake; the missing export shows only when EndPage is called, and
    // its message quotes the name, unlike the one from Create.
    auto pdf = TPDF::Create(FAKE_ohne_endpage);
    const std::string erwartet = "Error loading function: \"pdfEndPage\"";
    // Calling EndPage twice, with a working Append between, shows the failure is raised on every
    // use and does not break the other entries.
    EXPECT_EQ(meldung([&] { pdf->EndPage(); }), erwartet);
    EXPECT_TRUE(pdf->Append());
    EXPECT_EQ(meldung([&] { pdf->EndPage(); }), erwartet);
    EXPECT_TRUE(pdf->HaveOpenDoc());
    EXPECT_TRUE(pdf->WriteText(1, 2, u"x"));
}

TEST(TPDFLoadFunction, LooksAnExportUpOnceAndAMissingOneAgainEachTime) {
    Fake fake(FAKE_zaehlend);
    // fakeSuchen reports counters the fake keeps for index 0 and 1; they are read as a baseline
    // before Create so that only this TPDF's lookups are compared.
    auto suchen = fake.funktion<int32_t (*)(int)>("fakeSuchen");
    ASSERT_NE(suchen, nullptr);
    const int32_t append = suchen(0);
    const int32_t endpage = suchen(1);

    auto pdf = TPDF::Create(FAKE_zaehlend);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pdf->Append());
        EXPECT_THROW(pdf->EndPage(), Exception);
    }
    // Three Append calls cost one lookup, since a found export is kept; three EndPage calls cost
    // three, since a missing one is searched for again each time.
    EXPECT_EQ(suchen(0) - append, 1);
    EXPECT_EQ(suchen(1) - endpage, 3);
}

class TPDFAufzeichnend : public testing::Test {
  protected:
    // Member order matters: fake_ is declared first, so it is built before a_ reads the recording
    // through it and before pdf_ loads the same library, and it is destroyed after pdf_.
    TPDFAufzeichnend()
        : fake_(FAKE_aufzeichnend),
          a_(*fake_.funktion<fake_aufzeichnung* (*)()>("fakeAufzeichnung")()),
          pdf_(TPDF::Create(FAKE_aufzeichnend)) {
        // ergebnis is what the fake's entries return; -5 is nonzero, so the boolean wrappers
        // report true, while SetFont's raw result can be told apart from a fixed 1.
        a_.ergebnis = -5;
    }

    Fake fake_;
    fake_aufzeichnung& a_;
    std::unique_ptr<TPDF> pdf_;
};

TEST_F(TPDFAufzeichnend, HandsOverTheArgumentsAsTheLibraryTakesThem) {
    EXPECT_TRUE(pdf_->CreateNewPDF(""));
    // An empty name goes over as a non-null pointer to an empty string, not as null.
    EXPECT_EQ(a_.dateiname_null, 0);
    EXPECT_STREQ(a_.dateiname, "");

    EXPECT_TRUE(pdf_->OpenOutputFile("/ordner/Beleg-1.pdf"));
    EXPECT_STREQ(a_.dateiname, "/ordner/Beleg-1.pdf");

    EXPECT_EQ(pdf_->SetFont(u"Arial", 1280, 10.5, true, 2), -5);
    EXPECT_EQ(std::u16string(a_.utf16), u"Arial");
    EXPECT_EQ(a_.stil, 1280);
    EXPECT_EQ(a_.groesse, 10.5);
    // The bool reaches the library as an integer, -1 for true and 0 for false, as the two SetFont
    // calls show.
    EXPECT_EQ(a_.einbetten, -1);
    EXPECT_EQ(a_.codepage, 2);
    EXPECT_EQ(pdf_->SetFont(u"", 1280, 15.0, false, 2), -5);
    EXPECT_EQ(a_.einbetten, 0);
    EXPECT_EQ(a_.utf16_null, 0);
    EXPECT_EQ(std::u16string(a_.utf16), u"");

    // Coordinates pass unchanged, a negative y included, and the text arrives as UTF-16 with its
    // non-ASCII characters intact.
    EXPECT_TRUE(pdf_->WriteText(345.0, -2.0, u"Müller € Straße"));
    EXPECT_EQ(a_.x, 345.0);
    EXPECT_EQ(a_.y, -2.0);
    EXPECT_EQ(std::u16string(a_.utf16), u"Müller € Straße");
    // An empty text still goes over as a non-null pointer.
    EXPECT_TRUE(pdf_->WriteText(0, 0, u""));
    EXPECT_EQ(a_.utf16_null, 0);

    EXPECT_TRUE(pdf_->SetPageFormat(1));
    EXPECT_EQ(a_.format, 1);

    EXPECT_TRUE(pdf_->FillRect(61.5, 797.3, 0.75, 2.7));
    EXPECT_EQ(a_.x, 61.5);
    EXPECT_EQ(a_.y, 797.3);
    EXPECT_EQ(a_.breite, 0.75);
    EXPECT_EQ(a_.hoehe, 2.7);

    // The cells go over where they are, their row count worked out from the columns.
    const std::vector<uint8_t> zellen = {1, 0, 0, 1, 1, 1};
    // Rows are cells divided by columns: 6 cells over 3 columns give 2 rows; the pointer check
    // shows the vector's own buffer is passed.
    EXPECT_TRUE(pdf_->FillMask(345.0, 700.0, 96.0, 86.4, 3, zellen));
    EXPECT_EQ(a_.x, 345.0);
    EXPECT_EQ(a_.hoehe, 86.4);
    EXPECT_EQ(a_.spalten, 3);
    EXPECT_EQ(a_.zeilen, 2);
    EXPECT_EQ(a_.zellen, zellen.data());
    // Cells that make no whole rows never reach the library.
    const int32_t aufrufe = a_.aufrufe;
    // 6 cells over 4 columns leave a remainder, 0 columns gives no division, and no cells give no
    // rows; each returns false, and the unchanged aufrufe counter shows no call was made.
    EXPECT_FALSE(pdf_->FillMask(1, 1, 1, 1, 4, zellen));
    EXPECT_FALSE(pdf_->FillMask(1, 1, 1, 1, 0, zellen));
    EXPECT_FALSE(pdf_->FillMask(1, 1, 1, 1, 1, {}));
    EXPECT_EQ(a_.aufrufe, aufrufe);

    // The bytes go over where they are, NULs included, with their exact length.
    const std::string daten("a\0b", 3);
    EXPECT_TRUE(pdf_->EmbedFile(u"Maße.csv", u"text/csv", u"", daten));
    EXPECT_EQ(std::u16string(a_.utf16), u"Maße.csv");
    EXPECT_EQ(std::u16string(a_.mimetyp), u"text/csv");
    EXPECT_EQ(std::u16string(a_.beschreibung), u"");
    // The length is passed explicitly, so the NUL at index 1 does not cut the data short.
    EXPECT_EQ(a_.daten, daten.data());
    EXPECT_EQ(a_.laenge, 3u);
}

TEST_F(TPDFAufzeichnend, BooleanIsAnyNonZeroResultAndSetFontPassesItOn) {
    struct Fall {
        int32_t ergebnis;
        bool boolean;
    };
    // INT32_MIN and INT32_MAX make sure the conversion tests for nonzero, not for sign or for
    // equality with 1.
    for (const Fall fall : {Fall{-5, true}, Fall{0, false}, Fall{1, true}, Fall{INT32_MIN, true},
                            Fall{INT32_MAX, true}}) {
        SCOPED_TRACE(fall.ergebnis);
        a_.ergebnis = fall.ergebnis;
        EXPECT_EQ(pdf_->Append(), fall.boolean);
        EXPECT_EQ(pdf_->CloseFile(), fall.boolean);
        EXPECT_EQ(pdf_->CreateNewPDF(""), fall.boolean);
        EXPECT_EQ(pdf_->EndPage(), fall.boolean);
        EXPECT_EQ(pdf_->HaveOpenDoc(), fall.boolean);
        EXPECT_EQ(pdf_->OpenOutputFile("a.pdf"), fall.boolean);
        EXPECT_EQ(pdf_->SetPageFormat(1), fall.boolean);
        EXPECT_EQ(pdf_->WriteText(1, 1, u"a"), fall.boolean);
        EXPECT_EQ(pdf_->FillRect(1, 1, 1, 1), fall.boolean);
        EXPECT_EQ(pdf_->FillMask(1, 1, 1, 1, 1, {1}), fall.boolean);
        EXPECT_EQ(pdf_->EmbedFile(u"a", u"", u"", "a"), fall.boolean);
        // SetFont alone returns the library's result as it is, whatever its sign.
        EXPECT_EQ(pdf_->SetFont(u"Arial", 1280, 8, true, 2), fall.ergebnis);
    }
}

TEST(TPDFDestroy, DeletesTheInstanceEveryCallGotAndUnloads) {
    {
        Fake fake(FAKE_aufzeichnend);
        fake_aufzeichnung& a = *fake.funktion<fake_aufzeichnung* (*)()>("fakeAufzeichnung")();
        auto pdf = TPDF::Create(FAKE_aufzeichnend);
        pdf->Append();
        // Every later call must pass the same instance pointer that Append passed.
        const void* instanz = a.instanz;
        ASSERT_NE(instanz, nullptr);
        pdf->WriteText(1, 1, u"a");
        EXPECT_EQ(a.instanz, instanz);
        const int32_t aufrufe = a.aufrufe;

        // Destroying the object makes exactly one more library call, and it deletes the very
        // instance the earlier calls used.
        pdf.reset();
        EXPECT_EQ(a.geloescht, instanz);
        EXPECT_EQ(a.aufrufe, aufrufe + 1);
    }
    // With the test's own handle gone, nothing may keep the fake loaded.
    EXPECT_FALSE(geladen(FAKE_aufzeichnend));
}

}  // namespace
}  // namespace tolvek
