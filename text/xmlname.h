#pragma once
// The pieces of XML markup the scans over raw text share: what counts as white space between
// a tag's parts, and the local part of a qualified name.

#include <string_view>

namespace tolvek {

// XML's white space: blank, tab, carriage return, line feed.
inline bool leerraum(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name behind its prefix and colon ("cac:InvoiceLine" gives "InvoiceLine"), or the name.
inline std::string_view lokalname(std::string_view name) {
    const std::size_t doppelpunkt = name.find(':');
    return doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1);
}

}  // namespace tolvek
