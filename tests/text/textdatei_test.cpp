// The line reader and the file errors.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/dateien.h"
#include "tests/support/dateirechte.h"
#include "tests/support/ordner.h"
#include "text/fehler.h"
#include "text/textdatei.h"

namespace tolvek {
namespace {

using namespace std::string_literals;
using test::fixture;
using test::offenedeskriptoren;
using test::Tempordner;

// Tests atend before each read, so a line end at the end of the file yields no extra empty line.
std::vector<Text> allezeilen(const std::string& pfad) {
    TextDatei f = opentext(pfad);
    std::vector<Text> zeilen;
    while (!atend(f)) {
        zeilen.push_back(readline(f));
    }
    closetext(f);
    return zeilen;
}

TEST(Textdatei, CrLfCrAndLfEndLinesAlike) {
    const std::vector<Text> erwartet = {
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        "<ubl:Invoice>",
        "  <cbc:ID>R-1</cbc:ID>",
        "  <cac:InvoiceLine>",
        "    <cbc:ID>1</cbc:ID>",
        "  </cac:InvoiceLine>",
        "  <cac:InvoiceLine>",
        "    <cbc:ID>2</cbc:ID>",
        "  </cac:InvoiceLine>",
        "</ubl:Invoice>",
    };
    // The three fixtures hold the same lines, with CR LF, CR or LF as the line end.
    for (const char* name : {"zeilen_crlf.xml", "zeilen_cr.xml", "zeilen_lf.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(allezeilen(fixture(std::string("text/") + name)), erwartet);
    }
}

TEST(Textdatei, LineEnds) {
    struct Fall {
        const char* name;
        std::string bytes;
        std::vector<Text> zeilen;
    };
    // Longer than 128 bytes, so each line spans the old block size.
    const std::string lang(300, 'x');
    // A CR as the last byte of one read block and its LF as the first of the next; the
    // reader reads 64 KiB at a time (the 128-byte cases guard the former block size).
    const std::string grenze = std::string(127, 'a') + "\r\nb";
    const std::size_t block = 64 * 1024;
    // block - 1 bytes, so the next byte, a CR, is byte 65536, the last of the first block, and the
    // LF behind it is the first byte of the second block.
    const std::string vorblock(block - 1, 'a');
    const Fall faelle[] = {
        {"empty file", "", {}},
        {"last line without line end", "a", {"a"}},
        {"line end at the end gives no extra line", "a\r\n", {"a"}},
        {"empty lines", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR", "a\r\rb", {"a", "", "b"}},
        {"LF LF", "a\n\nb\n", {"a", "", "b"}},
        {"a lone LF", "\n", {""}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"NUL is a byte of the line", "a\0b\nc"s, {"a\0b"s, "c"}},
        {"line longer than 128 bytes", lang + "\r\n" + lang, {lang, lang}},
        {"CR LF across the 128-byte boundary", grenze, {std::string(127, 'a'), "b"}},
        {"CR as byte 128, end of file", std::string(127, 'a') + "\r", {std::string(127, 'a')}},
        {"Ctrl-Z ends the file",
         "a\r\nb\x1a"
         "c\r\nd",
         {"a", "b"}},
        {"Ctrl-Z first",
         "\x1a"
         "abc",
         {}},
        {"Ctrl-Z behind a line end", "a\n\x1a\nb", {"a"}},
        {"Ctrl-Z at byte 129",
         std::string(128, 'a') + "\x1a"
                                 "b",
         {std::string(128, 'a')}},
        {"CR LF across the 64 KiB boundary", vorblock + "\r\nb", {vorblock, "b"}},
        {"CR as the last byte of a 64 KiB block", vorblock + "\rb", {vorblock, "b"}},
        {"CR as byte 65536, end of file", vorblock + "\r", {vorblock}},
        {"Ctrl-Z as the first byte of the second block",
         vorblock + "a\x1a"
                    "b",
         {vorblock + "a"}},
        {"line over three blocks",
         std::string(3 * block + 5, 'z') + "\nq",
         {std::string(3 * block + 5, 'z'), "q"}},
    };
    // One folder for all cases; schreibe overwrites t.txt each time.
    Tempordner ordner;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(allezeilen(ordner.schreibe("t.txt", f.bytes)), f.zeilen);
    }
}

TEST(Textdatei, NeverReadsPastCtrlZ) {
    TextDatei f = opentext(fixture("text/ctrlz.xml"));
    EXPECT_EQ(readline(f), "<cbc:ID>1</cbc:ID>");
    EXPECT_EQ(readline(f), "<cbc:Note>vor</cbc:Note>");
    // After Ctrl-Z the reader stays at its end: atend holds, readline gives an empty line, and
    // neither raises an error.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(atend(f));
        EXPECT_EQ(readline(f), "");
    }
    closetext(f);
}

TEST(Textdatei, MovedReaderReadsOn) {
    TextDatei a = opentext(fixture("text/zeilen_lf.xml"));
    readline(a);
    TextDatei b = std::move(a);
    // The moved-from reader is closed; the new one goes on at the second line.
    EXPECT_FALSE(a.isopen());
    EXPECT_EQ(readline(b), "<ubl:Invoice>");
    TextDatei c;
    // Move assignment into a default-constructed reader also carries on where b stopped.
    c = std::move(b);
    EXPECT_EQ(readline(c), "  <cbc:ID>R-1</cbc:ID>");
    closetext(c);
    EXPECT_FALSE(c.isopen());
}

TEST(Textdatei, DestructorReleasesTheFile) {
    // offenedeskriptoren counts the process's open descriptors; leaving the block must close both
    // files without closetext.
    const std::size_t vorher = offenedeskriptoren();
    {
        TextDatei f = opentext(fixture("text/zeilen_lf.xml"));
        readline(f);
        TextDatei g = opentext(fixture("text/zeilen_cr.xml"));
        EXPECT_EQ(offenedeskriptoren(), vorher + 2);
    }
    EXPECT_EQ(offenedeskriptoren(), vorher);
}

void erwartefehler(const Text& name, int code, const std::string& meldung) {
    // The name is cut to 80 bytes so the 5000-byte name keeps the trace short.
    SCOPED_TRACE(name.substr(0, 80));
    try {
        opentext(name);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.what(), meldung);
    }
}

TEST(Textdatei, OpenErrors) {
    Tempordner ordner;
    const std::string datei = ordner.schreibe("da.txt", "x");
    erwartefehler(ordner.pfad() + "/fehlt.xml", 2, "Datei nicht gefunden");
    erwartefehler("", 2, "Datei nicht gefunden");
    // A file used as a folder gives code 3, as does an overlong name or a name with a NUL byte.
    erwartefehler(datei + "/unter.xml", 3, "Ungültiger Dateiname");
    erwartefehler(ordner.pfad() + "/" + std::string(5000, 'n'), 3, "Ungültiger Dateiname");
    erwartefehler("da\0.txt"s, 3, "Ungültiger Dateiname");
    // A folder picked instead of a file.
    erwartefehler(ordner.pfad(), 5, "Dateizugriff verweigert");
    // Nothing but a regular file is read: a FIFO without a writer must not block the open,
    // a device may never end. Both are made here, never taken from the system.
    const std::string fifo = ordner.pfad() + "/fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    erwartefehler(fifo, 5, "Dateizugriff verweigert");
    const std::string geraet = ordner.pfad() + "/null";
    // Creating the device can fail without the rights to do so; the case is then skipped.
    if (::mknod(geraet.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        erwartefehler(geraet, 5, "Dateizugriff verweigert");
    }
    // A link to a regular file is that file.
    const std::string link = ordner.pfad() + "/link.xml";
    ASSERT_EQ(::symlink(datei.c_str(), link.c_str()), 0);
    EXPECT_EQ(allezeilen(link), std::vector<Text>{"x"});
    // Checked only where test::dateirechtegelten says file rights apply.
    if (test::dateirechtegelten()) {
        ASSERT_EQ(::chmod(datei.c_str(), 0), 0);
        erwartefehler(datei, 5, "Dateizugriff verweigert");
    }
}

TEST(Textdatei, ClosedReaderIsAnError) {
    TextDatei f = opentext(fixture("text/zeilen_lf.xml"));
    closetext(f);
    // After closetext, atend, readline and a second closetext each raise code 103.
    for (int schritt = 0; schritt < 3; ++schritt) {
        try {
            if (schritt == 0) {
                atend(f);
            } else if (schritt == 1) {
                readline(f);
            } else {
                closetext(f);
            }
            ADD_FAILURE() << "no error in step " << schritt;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.code(), 103);
            EXPECT_STREQ(e.what(), "E/A-Fehler 103");
        }
    }
}

TEST(EInOutError, CodesAndMessages) {
    struct Fall {
        int err;
        int code;
        const char* meldung;
    };
    // errno values map onto codes 2, 3, 4, 5 and 101; every other errno keeps its own value as its
    // code.
    const Fall faelle[] = {
        {ENOENT, 2, "Datei nicht gefunden"},
        {ENOTDIR, 3, "Ungültiger Dateiname"},
        {ENAMETOOLONG, 3, "Ungültiger Dateiname"},
        {EMFILE, 4, "Zu viele geöffnete Dateien"},
        {ENFILE, 4, "Zu viele geöffnete Dateien"},
        {EACCES, 5, "Dateizugriff verweigert"},
        {EPERM, 5, "Dateizugriff verweigert"},
        {EISDIR, 5, "Dateizugriff verweigert"},
        {ENOSPC, 101, "Zu wenig Speicherplatz"},
        // Other errno values are their own code, with what the system said where it says
        // something a clerk can use; EIO is 5 but no denied access.
        {EIO, EIO, "E/A-Fehler 5"},
        {EEXIST, EEXIST, "Datei existiert bereits"},
        {ENXIO, ENXIO, "Keine reguläre Datei"},
        {ELOOP, ELOOP, "Zu viele symbolische Verknüpfungen"},
        {ETXTBSY, ETXTBSY, "Datei wird gerade verwendet"},
        {EROFS, EROFS, "Das Dateisystem ist schreibgeschützt"},
        {EPIPE, EPIPE, "E/A-Fehler 32"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        EXPECT_EQ(EInOutError::codefromerrno(f.err), f.code);
        const EInOutError e = EInOutError::fromerrno(f.err);
        EXPECT_EQ(e.code(), f.code);
        EXPECT_STREQ(e.what(), f.meldung);
    }
    // A code without its own text is written as "E/A-Fehler" followed by the number, as for 32.
    EXPECT_EQ(EInOutError::message(100), "Versuch hinter dem Dateiende zu lesen");
    EXPECT_EQ(EInOutError::message(106), "Ungültige numerische Eingabe");
    EXPECT_EQ(EInOutError::message(32), "E/A-Fehler 32");
    EXPECT_STREQ(EInOutError(5).what(), "Dateizugriff verweigert");
    // Every error of the program is an Exception with its message.
    const Exception& allgemein = EInOutError(2);
    EXPECT_STREQ(allgemein.what(), "Datei nicht gefunden");
}

}  // namespace
}  // namespace tolvek
