#pragma once
// The document information of a finished PDF. cairo writes its own name as the producer and
// offers no way to change it, so the finished file gets an incremental update: a new Info
// dictionary and a cross-reference section for it, appended after cairo's end of file. PDF
// readers take the newest section, so the document names our program.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace dynapdf {

struct Dokumentinfo {
    std::string producer;
    std::string creator;
    std::string erstellt;  // PDF date, "D:YYYYMMDDHHmmSS" and the zone
    std::string quelle;    // the file the document was made from (DYNAPDF_INFO_SOURCENAME);
                           // not written when empty
};

// The date of t in local time, as PDF writes it ("D:20261211142000+01'00'") and as cairo's
// metadata takes it ("2026-12-11T14:20:00+01:00").
struct Zeitpunkt {
    std::string pdf;
    std::string iso8601;
};
Zeitpunkt zeitpunkt(std::time_t t);

// What a classic trailer at the end of a PDF says: the next free object number (/Size), the
// catalog's reference ("1 0 R"), the offset of the cross-reference section (startxref) and the
// file's /ID array when it has one.
struct Schluss {
    std::uint64_t groesse;
    std::string wurzel;
    std::uint64_t xref;
    std::optional<std::string> id;
};
// Nothing when ende holds no trailer with a /Size, a /Root and a startxref.
std::optional<Schluss> liesschluss(std::string_view ende);

// The Info dictionary, "<< ... >>".
std::string infodictionary(const Dokumentinfo& info);

// "%010llu": one offset of a cross-reference entry.
std::string zehnstellig(std::uint64_t n);

// A PDF text string of the bytes of s, so that a reader gets them back exactly: printable
// ASCII as a literal string, other valid UTF-8 as UTF-16BE with its byte order mark (the form
// readers show), any other bytes unchanged in a hex string.
std::string textstring(std::string_view s);

// The last lines of the file, after the trailer of the update at xrefstelle: the line
// DYNAPDF_SOURCEMARK that records quelle (none when it is empty or longer than
// DYNAPDF_SOURCEMARK_MAX), then "startxref", the offset and "%%EOF".
std::string dateischluss(std::uint64_t xrefstelle, std::string_view quelle);

// The update to append to a PDF of laenge bytes whose last bytes are ende (ende must reach
// back over the trailer). Returns the empty text when ende holds no classic trailer with a
// /Size, a /Root and a startxref; the file is then left as it is.
std::string infonachtrag(std::string_view ende, std::uint64_t laenge, const Dokumentinfo& info);

}  // namespace dynapdf
