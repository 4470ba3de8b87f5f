#pragma once
// A parse that failed, in German words for a clerk: what went wrong and where, never the
// parser's English. The CII conversion, the Beleg reader and the rewrite of UBL share it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tolvek {

// What went wrong, as a German phrase ("ein fehlerhafter Kommentar").
const char* xmlfehler(pugi::xml_parse_status status);

// "kein gültiges XML (ein fehlerhafter Kommentar, Byte 24)".
std::string keingueltigesxml(const pugi::xml_parse_result& ergebnis);

// The encoding an XML declaration at the start of the bytes (behind a UTF-8 byte order mark)
// names in quotes: the name as written, the same in small letters, and the offset of its
// first byte. Nothing when there is no such declaration or it names none.
struct Kodierungsangabe {
    std::string_view name;
    std::string klein;
    std::size_t stelle;
};
std::optional<Kodierungsangabe> kodierungsangabe(std::string_view bytes);

// The same words for an XML declaration that names an encoding the parser does not read
// (it reads UTF-8, UTF-16, UTF-32 and ISO-8859-1 and would take any other name for UTF-8,
// turning such a document's letters into others); empty when the bytes declare none or one
// it reads.
std::string unbekanntekodierung(std::string_view bytes);

// The same words for bytes the parser would need far more memory for than the program lets an
// input take: it keeps about 64 bytes for each element, text and attribute, so a document of
// nothing but tags ("<a><a><a>...") would take sixteen times its size, and a large one the
// whole machine. An e-invoice, even without line breaks, takes well under half of what is
// allowed. Empty when the bytes may be parsed.
std::string zudicht(std::string_view bytes);

}  // namespace tolvek
