// tolvek-render on what a shared inbox may hold besides e-invoices: files that are no regular
// files, a file in the place of its own PDF, huge and overflowing contents, control characters.
// Every case ends at once with its exit status and message; none may hang, crash or replace a
// file it did not make. The special files are made in the test's own folder.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/programmlauf.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// tolvek-render on one file. vorher: shell commands in front, such as a limit.
Programmlauf rendere(const std::string& datei, const std::string& ordner,
                     const std::string& vorher = std::string()) {
    return starte(TOLVEK_RENDER, {datei}, ordner, vorher);
}

std::string mitnummer(const std::string& nummer) {
    Rechnung r = Rechnung::mitposten(1);
    r.nummer = nummer;
    return r.xml();
}

std::string mitbetraegen(const std::vector<std::string>& betraege, const std::string& satz = "19") {
    Rechnung r = Rechnung::mitposten(static_cast<int>(betraege.size()));
    for (std::size_t i = 0; i < betraege.size(); ++i) {
        r.posten[i].betrag = betraege[i];
        r.posten[i].satz = satz;
    }
    return r.xml();
}

struct Fall {
    const char* name;
    // Makes the input in the folder and returns its path; the empty text skips the case (a
    // device node needs the right to make one).
    std::function<std::string(const std::string& ordner)> mache;
    int status;
    // Standard output and error, "DIR" standing for the folder and "FILE" for the input.
    std::string aus;
    std::string fehler;
};

std::string ersetze(std::string s, const std::string& ordner, const std::string& datei) {
    for (const auto& [platzhalter, wert] :
         {std::pair<std::string, std::string>{"FILE", datei}, {"DIR", ordner}}) {
        for (std::size_t i = s.find(platzhalter); i != std::string::npos;
             i = s.find(platzhalter, i + wert.size())) {
            s.replace(i, platzhalter.size(), wert);
        }
    }
    return s;
}

TEST(Feindlich, EingabenDieKeinPlatzSind) {
    const std::string nummer245(245, '7');
    const std::vector<Fall> faelle = {
        {"FIFO without a writer",
         [](const std::string& o) {
             const std::string p = o + "/fifo.xml";
             return ::mkfifo(p.c_str(), 0600) == 0 ? p : "mkfifo failed";
         },
         1, "", "FILE: Dateizugriff verweigert\n"},
        {"character device made in the folder",
         [](const std::string& o) {
             const std::string p = o + "/null";
             return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? p : std::string();
         },
         1, "", "FILE: Dateizugriff verweigert\n"},
        {"a folder",
         [](const std::string& o) {
             fs::create_directory(o + "/ordner.xml");
             return o + "/ordner.xml";
         },
         1, "", "FILE: Dateizugriff verweigert\n"},
        {"a socket",
         [](const std::string& o) {
             const std::string p = o + "/socket.xml";
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             if (p.size() >= sizeof(adresse.sun_path)) {
                 return std::string();
             }
             std::memcpy(adresse.sun_path, p.c_str(), p.size() + 1);
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool gebunden =
                 ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof(adresse)) == 0;
             ::close(s);
             return gebunden ? p : std::string();
         },
         1, "", "FILE: Keine regul\xC3\xA4re Datei\n"},
        {"e-invoice named like its PDF",
         [](const std::string& o) { return schreibe(o, "Beleg-R-1.pdf", mitnummer("R-1")); }, 0,
         "DIR/Beleg-R-1 (2).pdf\n", ""},
        {"20 MB of newlines inside an invoice",
         [](const std::string& o) {
             return schreibe(o, "zeilen.xml",
                             "<Invoice>" + std::string(20 * 1024 * 1024, '\n') + "</Invoice>");
         },
         // An invoice of nothing names nothing an invoice must name.
         0, "DIR/Beleg-.pdf\n",
         "FILE: Hinweis BR-02: Die Rechnung hat keine Rechnungsnummer.\n"
         "FILE: Hinweis BR-03: Die Rechnung hat kein Rechnungsdatum.\n"
         "FILE: Hinweis BR-06: Die Rechnung nennt den Namen des Verk\xC3\xA4ufers nicht.\n"
         "FILE: Hinweis BR-07: Die Rechnung nennt den Namen des K\xC3\xA4ufers nicht.\n"
         "FILE: Hinweis BR-16: Die Rechnung enth\xC3\xA4lt keine Positionen.\n"},
        {"20 MB of newlines and nothing else",
         [](const std::string& o) {
             return schreibe(o, "leer.xml", std::string(20 * 1024 * 1024, '\n'));
         },
         1, "",
         "FILE: Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD oder Factur-X).\n"},
        {"tax-free amounts whose sum overflows",
         [](const std::string& o) {
             return schreibe(o, "gross.xml", mitbetraegen({"1E308", "1.7E308"}, "0"));
         },
         1, "", "FILE: '1,7E308' ist kein gültiger Gleitkommawert\n"},
        {"an amount whose VAT overflows",
         [](const std::string& o) { return schreibe(o, "mwst.xml", mitbetraegen({"1.7E308"})); }, 1,
         "", "FILE: '1,7E308' ist kein gültiger Gleitkommawert\n"},
        {"invoice number of 245 bytes",
         [&](const std::string& o) { return schreibe(o, "lang.xml", mitnummer(nummer245)); }, 0,
         "DIR/Beleg-" + nummer245 + ".pdf\n", ""},
        {"control characters in the number",
         [](const std::string& o) { return schreibe(o, "nr.xml", mitnummer("K\x1b[31m-1\x07")); },
         0, "DIR/Beleg-K_[31m-1_.pdf\n", ""},
        {"control characters in an amount",
         [](const std::string& o) {
             return schreibe(o, "betrag.xml", mitbetraegen({"1\x1b[2J0.00\x07"}));
         },
         1, "", "FILE: '1?[2J0,00?' ist kein gültiger Gleitkommawert\n"},
        // A name is shown with its control characters as '?': it must neither steer the
        // terminal nor split the line it stands in.
        {"an escape sequence in the file name",
         [](const std::string& o) { return schreibe(o, "\x1b[2Jnotiz.xml", "Bitte zahlen.\n"); }, 1,
         "",
         "DIR/?[2Jnotiz.xml: Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD oder "
         "Factur-X).\n"},
        {"a line end in the folder name",
         [](const std::string& o) {
             fs::create_directory(o + "/a\nb");
             return schreibe(o + "/a\nb", "r.xml", mitnummer("R-1"));
         },
         0, "DIR/a?b/Beleg-R-1.pdf\n", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string ordner = scratchordner();
        const std::string datei = f.mache(ordner);
        if (datei.empty()) {
            continue;
        }
        const std::string vorher = fs::is_regular_file(datei) ? lies(datei) : std::string();
        const Programmlauf e = rendere(datei, ordner);
        EXPECT_EQ(e.status, f.status) << e.fehler;
        EXPECT_EQ(e.aus, ersetze(f.aus, ordner, datei));
        EXPECT_EQ(e.fehler, ersetze(f.fehler, ordner, datei));
        // The input is never touched, whatever the run wrote.
        if (fs::is_regular_file(datei)) {
            EXPECT_TRUE(lies(datei) == vorher);
        }
        // A failed run leaves nothing behind, no PDF and no temporary file.
        if (f.status != 0) {
            for (const auto& eintrag : fs::directory_iterator(ordner)) {
                const std::string name = eintrag.path().filename().native();
                EXPECT_TRUE(name == "stdout" || name == "stderr" || eintrag.path() == datei)
                    << name;
            }
        }
    }
}

// A file larger than the memory the process may have: the run ends with the message in words.
// The file is sparse, so it costs no disk.
TEST(Feindlich, SpeichermangelInWorten) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const std::string ordner = scratchordner();
    const std::string datei = ordner + "/riesig.xml";
    fs::resize_file(schreibe(ordner, "riesig.xml", "<a>"), 2ULL * 1024 * 1024 * 1024);
    const Programmlauf e = rendere(datei, ordner, "ulimit -v 1048576; ");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.aus, "");
    EXPECT_EQ(e.fehler, datei + ": Nicht genügend Arbeitsspeicher\n");
}

}  // namespace
}  // namespace tolvek::test
