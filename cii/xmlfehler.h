#pragma once
// pugixml's verdict on bytes that are no well-formed XML, in German words for a clerk.

#include <pugixml.hpp>

#include <string>

namespace tolvek::cii {

// "kein gültiges XML (ein Tag ist nicht abgeschlossen, Byte 24)": what is wrong and where,
// without pugixml's English description.
std::string xmlfehler(const pugi::xml_parse_result& ergebnis);

}  // namespace tolvek::cii
