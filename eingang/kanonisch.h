#pragma once
// UBL as the letter reads it: the basic and aggregate components with the prefixes cbc: and
// cac:, their attributes written as name="value". Any other spelling of the same document (a
// default namespace, ns1:, attributes in single quotes or with blanks around "=") is valid XML
// too, but the letter would find nothing in it, or markup where it expects a value.

#include <string_view>

#include "text/text.h"

namespace tolvek {

inline constexpr std::string_view kUblBasis =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
inline constexpr std::string_view kUblAggregat =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";

// True when the letter can read the UBL in bytes as it is. One forward scan over the markup,
// linear in the bytes however many namespace declarations they hold; markup it cannot follow
// (a tag that never ends) counts as readable, since a rewrite could not read it either.
bool istkanonisch(std::string_view bytes);

// The UBL document in bytes (its first Invoice or CreditNote, without an envelope around it)
// written canonically: the components as cbc: and cac:, the document's own namespace as the
// default one, any other namespace with a prefix of its own, one element per line indented as
// the CII conversion writes it, attributes as name="value", values unchanged, UTF-8 with CR LF.
// Raises Exception with a German message when the bytes are no well-formed XML.
Text kanonisch(std::string_view bytes);

}  // namespace tolvek
