// The command line of tolvek-render: what each call means, and the message of each bad call.
#include "aufruf.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using tolvek::Aufruf;
using tolvek::leseaufruf;

namespace {

// One accepted call: its arguments and every field of the Aufruf they must give. The defaults
// describe a call with no options, so beiblatt starts true and each case sets only what its
// options change.
struct Gut {
    const char* name;
    std::vector<std::string> argumente = {};
    std::vector<std::string> dateien = {};
    // std::nullopt stands for no --printer at all, which stays apart from an empty name:
    // "--printer=" must give "".
    std::optional<std::string> drucker = std::nullopt;
    // 0 is what leseaufruf leaves when neither -j nor --jobs is given; an explicit 0 is refused,
    // as FalscheAufrufe shows.
    unsigned jobs = 0;
    bool langtext = false;
    bool beiblatt = true;
    bool ubl = false;
    bool anhaenge = false;
    bool streng = false;
    bool hilfe = false;
    bool version = false;
};

// One refused call and the whole text its std::invalid_argument must carry.
struct Schlecht {
    const char* name;
    std::vector<std::string> argumente = {};
    std::string meldung;
};

}  // namespace

TEST(Aufruf, GueltigeAufrufe) {
    // The rules these cases pin down: files keep their order among options; the argument after
    // --printer is taken as the name even when it starts with --; the last printer wins; after the
    // first -- every argument, a second -- too, is a file; a lone - and an empty argument are
    // files; -j and --jobs each take the number joined or as the next argument; --help needs no
    // file.
    const Gut faelle[] = {
        {.name = "one file", .argumente = {"a.xml"}, .dateien = {"a.xml"}},
        {.name = "without the supplementary sheet",
         .argumente = {"a.xml", "--ohne-beiblatt"},
         .dateien = {"a.xml"},
         .beiblatt = false},
        {.name = "strict",
         .argumente = {"--streng", "a.xml"},
         .dateien = {"a.xml"},
         .streng = true},
        {.name = "files keep their order around options",
         .argumente = {"b.xml", "--ubl", "a.xml", "--langtext", "c.xml"},
         .dateien = {"b.xml", "a.xml", "c.xml"},
         .langtext = true,
         .ubl = true},
        {.name = "attachments beside the PDF",
         .argumente = {"--anhaenge", "a.xml"},
         .dateien = {"a.xml"},
         .anhaenge = true},
        {.name = "printer joined by =",
         .argumente = {"--printer=Buero", "a.xml"},
         .dateien = {"a.xml"},
         .drucker = "Buero"},
        {.name = "printer as the next argument",
         .argumente = {"--printer", "Buero 2", "a.xml"},
         .dateien = {"a.xml"},
         .drucker = "Buero 2"},
        {.name = "printer name that looks like an option",
         .argumente = {"--printer", "--ubl", "a.xml"},
         .dateien = {"a.xml"},
         .drucker = "--ubl"},
        {.name = "empty printer name",
         .argumente = {"--printer=", "a.xml"},
         .dateien = {"a.xml"},
         .drucker = ""},
        {.name = "the last printer counts",
         .argumente = {"--printer=A", "--printer", "B", "a.xml"},
         .dateien = {"a.xml"},
         .drucker = "B"},
        {.name = "everything after -- is a file",
         .argumente = {"--", "-x", "--help", "--printer=P", "-j2", "a.xml"},
         .dateien = {"-x", "--help", "--printer=P", "-j2", "a.xml"}},
        {.name = "options before -- still count",
         .argumente = {"--ubl", "--", "--langtext"},
         .dateien = {"--langtext"},
         .ubl = true},
        {.name = "a second -- is a file", .argumente = {"--", "--"}, .dateien = {"--"}},
        {.name = "a lone - is a file", .argumente = {"-"}, .dateien = {"-"}},
        {.name = "an empty argument is a file", .argumente = {""}, .dateien = {""}},
        {.name = "-j N", .argumente = {"-j", "3", "a.xml"}, .dateien = {"a.xml"}, .jobs = 3},
        {.name = "-jN", .argumente = {"-j12", "a.xml"}, .dateien = {"a.xml"}, .jobs = 12},
        {.name = "--jobs N",
         .argumente = {"--jobs", "4", "a.xml"},
         .dateien = {"a.xml"},
         .jobs = 4},
        {.name = "--jobs=N", .argumente = {"a.xml", "--jobs=5"}, .dateien = {"a.xml"}, .jobs = 5},
        {.name = "--help without files", .argumente = {"--help"}, .hilfe = true},
        {.name = "-h", .argumente = {"-h"}, .hilfe = true},
        {.name = "--version without files", .argumente = {"--version"}, .version = true},
        {.name = "--help beside files and other options",
         .argumente = {"--printer", "P", "a.xml", "--help"},
         .dateien = {"a.xml"},
         .drucker = "P",
         .hilfe = true},
    };
    // All cases run in one TEST, so a failing case does not stop the ones after it.
    for (const Gut& fall : faelle) {
        // Puts the case's name into every failure message raised below, so the failing entry can
        // be told apart.
        SCOPED_TRACE(fall.name);
        // Declared outside the try so the checks after it can read the result; this needs Aufruf
        // to be default-constructible and assignable.
        Aufruf a;
        try {
            a = leseaufruf(fall.argumente);
        } catch (const std::invalid_argument& e) {
            ADD_FAILURE() << "refused: " << e.what();
            // Skips the field checks, which would otherwise compare a default Aufruf and pile
            // extra failures on the one already reported.
            continue;
        }
        EXPECT_EQ(a.dateien, fall.dateien);
        EXPECT_EQ(a.drucker, fall.drucker);
        EXPECT_EQ(a.jobs, fall.jobs);
        EXPECT_EQ(a.langtext, fall.langtext);
        EXPECT_EQ(a.beiblatt, fall.beiblatt);
        EXPECT_EQ(a.ubl, fall.ubl);
        EXPECT_EQ(a.anhaenge, fall.anhaenge);
        EXPECT_EQ(a.streng, fall.streng);
        EXPECT_EQ(a.hilfe, fall.hilfe);
        EXPECT_EQ(a.version, fall.version);
    }
}

// Each bad call must throw std::invalid_argument whose text matches exactly, so any change to a
// message's wording fails here.
TEST(Aufruf, FalscheAufrufe) {
    const std::string keinedatei = "keine E-Rechnung angegeben";
    // Starts with a space because it is joined to the option as the user spelled it, e.g. "-j" +
    // keinezahl or "--jobs" + keinezahl.
    const std::string keinezahl = " erwartet eine Zahl gleichzeitiger L\xC3\xA4ufe";
    // The message always names -j, even for "--jobs=2x", and quotes the value exactly as given: ""
    // for "--jobs=", "+2" with its sign, and the full digits of a number too large for unsigned.
    const auto falschezahl = [](const std::string& wert) {
        return "-j erwartet eine Zahl gleichzeitiger L\xC3\xA4ufe ab 1, nicht '" + wert + "'";
    };
    // The missing-file message comes even when every option given is valid; an unknown option is
    // reported with any "=value" it was spelled with; --anhaenge together with --printer is
    // refused even though each alone is accepted.
    const Schlecht faelle[] = {
        {"nothing at all", {}, keinedatei},
        {"options only", {"--langtext", "--ubl", "--printer=P", "-j2"}, keinedatei},
        {"-- and no file", {"--"}, keinedatei},
        {"unknown long option", {"--bunt", "a.xml"}, "unbekannte Option --bunt"},
        {"unknown short option", {"a.xml", "-x"}, "unbekannte Option -x"},
        {"the sheet cannot be switched on by value",
         {"--ohne-beiblatt=nein", "a.xml"},
         "unbekannte Option --ohne-beiblatt=nein"},
        {"option spelled with a value it does not take",
         {"--ubl=ja", "a.xml"},
         "unbekannte Option --ubl=ja"},
        {"--printer at the end",
         {"a.xml", "--printer"},
         "--printer erwartet den Namen eines Druckers"},
        {"-j at the end", {"a.xml", "-j"}, "-j" + keinezahl},
        {"--jobs at the end", {"a.xml", "--jobs"}, "--jobs" + keinezahl},
        {"zero jobs", {"-j", "0", "a.xml"}, falschezahl("0")},
        {"negative jobs", {"-j", "-1", "a.xml"}, falschezahl("-1")},
        {"letters after -j", {"-jx", "a.xml"}, falschezahl("x")},
        {"number with a tail", {"--jobs=2x", "a.xml"}, falschezahl("2x")},
        {"empty number", {"--jobs=", "a.xml"}, falschezahl("")},
        {"number with a sign", {"-j", "+2", "a.xml"}, falschezahl("+2")},
        {"attachments and a printer",
         {"--anhaenge", "--printer", "P", "a.xml"},
         "--anhaenge schreibt die Anh\xC3\xA4nge neben das PDF und geht nicht mit --printer"},
        {"number beyond unsigned",
         {"-j", "99999999999999999999", "a.xml"},
         falschezahl("99999999999999999999")},
    };
    for (const Schlecht& fall : faelle) {
        SCOPED_TRACE(fall.name);
        try {
            leseaufruf(fall.argumente);
            // Reached only when leseaufruf returned; an exception of another type leaves the loop
            // uncaught and fails the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Copies what() into a std::string so EXPECT_EQ compares the text rather than two
            // pointers.
            EXPECT_EQ(std::string(e.what()), fall.meldung);
        }
    }
}

// A bad call's whole text on standard error: the program's name, the message, the way to help.
TEST(Aufruf, Aufruffehler) {
    // The line the program prints starts with its name and a colon, and a second line points to
    // --help; both end in a newline.
    EXPECT_EQ(tolvek::aufruffehler("unbekannte Option --bunt"),
              "tolvek-render: unbekannte Option --bunt\nMehr dazu: tolvek-render --help\n");
}

// The help names every option the parser takes, in German like the program's other messages.
TEST(Aufruf, HilfeNenntJedeOption) {
    // Each search below checks only that the text occurs somewhere, not where or how often.
    const std::string hilfe = tolvek::hilfetext();
    // rfind starting at position 0 finds the text only at the very beginning, so this checks that
    // the help starts with the usage line.
    EXPECT_EQ(hilfe.rfind("Aufruf: tolvek-render ", 0), 0U) << hilfe;
    // Entries carry their argument placeholders, "--printer NAME" and "-j, --jobs N", so the help
    // must spell them in exactly that form.
    for (const char* option : {"--langtext", "--ubl", "--xml", "--anhaenge", "--streng",
                               "--printer NAME", "-j, --jobs N", "--help", "--version"}) {
        EXPECT_NE(hilfe.find(option), std::string::npos) << option;
    }
    // None of these English phrases may appear anywhere in the help text.
    for (const char* englisch : {"Usage", "Renders", "print the", "show this", "Exit status"}) {
        EXPECT_EQ(hilfe.find(englisch), std::string::npos) << englisch;
    }
}

// anzeigbar turns each control byte into a single '?': escape, NUL, CR, LF, tab and DEL in these
// cases, while printable ASCII and bytes above 0x7F pass through unchanged.
TEST(Aufruf, AnzeigbarErsetztSteuerzeichen) {
    // The NUL case is built with an explicit length of 3, since a plain string literal would end
    // at the NUL and leave only "a".
    const struct {
        std::string ein;
        std::string aus;
    } faelle[] = {
        {"a.xml: Datei nicht gefunden", "a.xml: Datei nicht gefunden"},
        {"\x1b[31mrot\x1b[0m", "?[31mrot?[0m"},
        {std::string("a\0b", 3), "a?b"},
        {"Zeile\r\nneu\tTab\x7f", "Zeile??neu?Tab?"},
        // UTF-8 and Windows-1252 bytes above 0x7F stay as they are.
        {"Gr\xC3\xBC\xC3\x9F"
         "e \x80",
         "Gr\xC3\xBC\xC3\x9F"
         "e \x80"},
    };
    for (const auto& fall : faelle) {
        // No SCOPED_TRACE here; a failure shows both strings, which is enough to tell the cases
        // apart.
        EXPECT_EQ(tolvek::anzeigbar(fall.ein), fall.aus);
    }
}
