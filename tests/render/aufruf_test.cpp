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

struct Gut {
    const char* name;
    std::vector<std::string> argumente;
    std::vector<std::string> dateien;
    std::optional<std::string> drucker = std::nullopt;
    unsigned jobs = 0;
    bool langtext = false;
    bool ubl = false;
    bool hilfe = false;
    bool version = false;
};

struct Schlecht {
    const char* name;
    std::vector<std::string> argumente;
    std::string meldung;
};

}  // namespace

TEST(Aufruf, GueltigeAufrufe) {
    const Gut faelle[] = {
        {"one file", {"a.xml"}, {"a.xml"}},
        {"files keep their order around options",
         {"b.xml", "--ubl", "a.xml", "--langtext", "c.xml"},
         {"b.xml", "a.xml", "c.xml"},
         std::nullopt,
         0,
         true,
         true},
        {"printer joined by =", {"--printer=Buero", "a.xml"}, {"a.xml"}, "Buero"},
        {"printer as the next argument", {"--printer", "Buero 2", "a.xml"}, {"a.xml"}, "Buero 2"},
        {"printer name that looks like an option",
         {"--printer", "--ubl", "a.xml"},
         {"a.xml"},
         "--ubl"},
        {"empty printer name", {"--printer=", "a.xml"}, {"a.xml"}, ""},
        {"the last printer counts", {"--printer=A", "--printer", "B", "a.xml"}, {"a.xml"}, "B"},
        {"everything after -- is a file",
         {"--", "-x", "--help", "--printer=P", "-j2", "a.xml"},
         {"-x", "--help", "--printer=P", "-j2", "a.xml"}},
        {"options before -- still count",
         {"--ubl", "--", "--langtext"},
         {"--langtext"},
         std::nullopt,
         0,
         false,
         true},
        {"a second -- is a file", {"--", "--"}, {"--"}},
        {"a lone - is a file", {"-"}, {"-"}},
        {"an empty argument is a file", {""}, {""}},
        {"-j N", {"-j", "3", "a.xml"}, {"a.xml"}, std::nullopt, 3},
        {"-jN", {"-j12", "a.xml"}, {"a.xml"}, std::nullopt, 12},
        {"--jobs N", {"--jobs", "4", "a.xml"}, {"a.xml"}, std::nullopt, 4},
        {"--jobs=N", {"a.xml", "--jobs=5"}, {"a.xml"}, std::nullopt, 5},
        {"--help without files", {"--help"}, {}, std::nullopt, 0, false, false, true},
        {"-h", {"-h"}, {}, std::nullopt, 0, false, false, true},
        {"--version without files", {"--version"}, {}, std::nullopt, 0, false, false, false, true},
        {"--help beside files and other options",
         {"--printer", "P", "a.xml", "--help"},
         {"a.xml"},
         "P",
         0,
         false,
         false,
         true},
    };
    for (const Gut& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Aufruf a = leseaufruf(fall.argumente);
        EXPECT_EQ(a.dateien, fall.dateien);
        EXPECT_EQ(a.drucker, fall.drucker);
        EXPECT_EQ(a.jobs, fall.jobs);
        EXPECT_EQ(a.langtext, fall.langtext);
        EXPECT_EQ(a.ubl, fall.ubl);
        EXPECT_EQ(a.hilfe, fall.hilfe);
        EXPECT_EQ(a.version, fall.version);
    }
}

TEST(Aufruf, FalscheAufrufe) {
    const std::string keinedatei = "keine E-Rechnung angegeben";
    const std::string keinezahl = " erwartet eine Zahl gleichzeitiger L\xC3\xA4ufe";
    const auto falschezahl = [](const std::string& wert) {
        return "-j erwartet eine Zahl gleichzeitiger L\xC3\xA4ufe ab 1, nicht '" + wert + "'";
    };
    const Schlecht faelle[] = {
        {"nothing at all", {}, keinedatei},
        {"options only", {"--langtext", "--ubl", "--printer=P", "-j2"}, keinedatei},
        {"-- and no file", {"--"}, keinedatei},
        {"unknown long option", {"--bunt", "a.xml"}, "unbekannte Option --bunt"},
        {"unknown short option", {"a.xml", "-x"}, "unbekannte Option -x"},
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
        {"number beyond unsigned",
         {"-j", "99999999999999999999", "a.xml"},
         falschezahl("99999999999999999999")},
    };
    for (const Schlecht& fall : faelle) {
        SCOPED_TRACE(fall.name);
        try {
            leseaufruf(fall.argumente);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), fall.meldung);
        }
    }
}

// A bad call's whole text on standard error: the program's name, the message, the way to help.
TEST(Aufruf, Aufruffehler) {
    EXPECT_EQ(tolvek::aufruffehler("unbekannte Option --bunt"),
              "tolvek-render: unbekannte Option --bunt\nMehr dazu: tolvek-render --help\n");
}

// The help names every option the parser takes, in German like the program's other messages.
TEST(Aufruf, HilfeNenntJedeOption) {
    const std::string hilfe = tolvek::hilfetext();
    EXPECT_EQ(hilfe.rfind("Aufruf: tolvek-render ", 0), 0U) << hilfe;
    for (const char* option :
         {"--langtext", "--ubl", "--printer NAME", "-j, --jobs N", "--help", "--version"}) {
        EXPECT_NE(hilfe.find(option), std::string::npos) << option;
    }
    for (const char* englisch : {"Usage", "Renders", "print the", "show this", "Exit status"}) {
        EXPECT_EQ(hilfe.find(englisch), std::string::npos) << englisch;
    }
}

TEST(Aufruf, AnzeigbarErsetztSteuerzeichen) {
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
        EXPECT_EQ(tolvek::anzeigbar(fall.ein), fall.aus);
    }
}
