#pragma once
// The root element's name of an XML text, read from its first bytes alone.

#include <string_view>

namespace tolvek {

// The local name (behind any prefix) of the first start tag of xml, after a UTF-8 byte order
// mark, white space, the XML declaration, processing instructions, comments and a DOCTYPE;
// empty when xml does not begin so (no XML, or the text ends before the first start tag).
std::string_view wurzelname(std::string_view xml);

}  // namespace tolvek
