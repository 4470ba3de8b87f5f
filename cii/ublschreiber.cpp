/*
 * Builds the whole UBL text in one string. The constructor writes the declaration and the root.
 * oeffne only pushes an aggregate onto a stack; the first element written inside makes
 * schreibeoffene emit every pending start tag. schliesse writes an end tag only for aggregates
 * that were emitted, and fertig closes the rest, adds the root end tag and hands the string over.
 * Indentation is two spaces per level.
 */
#include "cii/ublschreiber.h"

#include <cassert>

namespace tolvek::cii {

namespace {

constexpr const char* kZeilenende = "\r\n";

}  // namespace

std::string maskiert(std::string_view text, bool attribut) {
    std::string m;
    m.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                m += "&amp;";
                break;
            case '<':
                m += "&lt;";
                break;
            case '>':
                m += "&gt;";
                break;
            case '"':
                // Attribute values are delimited by double quotes, so the quote is escaped only
                // there; in element text it stays as it is.
                m += attribut ? "&quot;" : "\"";
                break;
            case '\r':
                // A bare CR would be read back as a line end of its own.
                m += "&#13;";
                break;
            case '\n':
                // In attributes, LF and tab become character references, because attribute-value
                // normalisation would turn them into spaces when the file is read back.
                m += attribut ? "&#10;" : "\n";
                break;
            case '\t':
                m += attribut ? "&#9;" : "\t";
                break;
            default:
                m += c;
        }
    }
    return m;
}

Ublschreiber::Ublschreiber(const std::string& wurzel, const std::string& namensraum)
    : wurzel_(wurzel) {
    aus_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    aus_ += kZeilenende;
    aus_ += "<" + wurzel + " xmlns=\"" + namensraum + "\"";
    aus_ += kZeilenende;
    aus_ +=
        "    xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:"
        "CommonAggregateComponents-2\"";
    aus_ += kZeilenende;
    aus_ +=
        "    xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">";
    aus_ += kZeilenende;
}

void Ublschreiber::zeile(const std::string& inhalt) {
    // The depth includes the root. With nothing open the indent is 2 spaces, and inside one
    // aggregate it is 4.
    aus_.append(2 * (offen_.size() + 1), ' ');
    aus_ += inhalt;
    aus_ += kZeilenende;
}

void Ublschreiber::schreibeoffene() {
    // Pending start tags are written outermost first. Index i gives an indent of 2*(i+1), so the
    // aggregate at index 1 gets 4 spaces, and a tag once written is never written again.
    for (std::size_t i = 0; i < offen_.size(); ++i) {
        if (!offen_[i].geschrieben) {
            aus_.append(2 * (i + 1), ' ');
            aus_ += "<" + offen_[i].name + ">";
            aus_ += kZeilenende;
            offen_[i].geschrieben = true;
        }
    }
}

void Ublschreiber::oeffne(std::string_view name) {
    offen_.push_back({std::string(name), false});
}

void Ublschreiber::schliesse() {
    assert(!offen_.empty());
    // The entry is copied before pop_back destroys it.
    const Offen o = offen_.back();
    offen_.pop_back();
    if (o.geschrieben) {
        zeile("</" + o.name + ">");
    }
}

void Ublschreiber::element(std::string_view name, std::string_view wert,
                           const Attribute& attribute) {
    if (!wert.empty()) {
        schreibe(name, wert, attribute);
    }
}

void Ublschreiber::elementauchleer(std::string_view name, std::string_view wert) {
    schreibe(name, wert, {});
}

void Ublschreiber::schreibe(std::string_view name, std::string_view wert,
                            const Attribute& attribute) {
    schreibeoffene();
    // Appended piece by piece: GCC 12 takes "literal" + temporary for an overlapping copy
    // (-Wrestrict) in an optimised build.
    std::string z = "<";
    z.append(name);
    for (const auto& [schluessel, inhalt] : attribute) {
        // Attributes with an empty value are skipped, so absent source attributes leave no empty
        // schemeID="".
        if (!inhalt.empty()) {
            z.append(" ")
                .append(schluessel)
                .append("=\"")
                .append(maskiert(inhalt, true))
                .append("\"");
        }
    }
    z.append(">").append(maskiert(wert, false)).append("</").append(name).append(">");
    zeile(z);
}

void Ublschreiber::einzeln(std::string_view aggregat, std::string_view name, std::string_view wert,
                           const Attribute& attribute) {
    oeffne(aggregat);
    element(name, wert, attribute);
    schliesse();
}

std::string Ublschreiber::fertig() {
    while (!offen_.empty()) {
        schliesse();
    }
    aus_ += "</" + wurzel_ + ">";
    aus_ += kZeilenende;
    // The buffer is moved out rather than copied, so aus_ holds no guaranteed content afterwards.
    return std::move(aus_);
}

}  // namespace tolvek::cii
