/*
 * Gets the text of a PDF's pages through poppler and turns that text, or its absence, into
 * findings against the invoice. seitentext first tries a copy from ohnefarbprofile and falls back
 * to the bytes it was given. It yields nothing when poppler cannot open the document or finds it
 * locked. seitenvergleich maps that nothing to PDF-XML-0 and otherwise leaves the verdict to
 * textvergleich.
 */
#include "pdf/sichtvergleich.h"

#include <climits>
#include <memory>
#include <string>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include "pdf/ohnefarbprofile.h"
#include "pdf/textvergleich.h"

namespace tolvek {

namespace {

// poppler reports what it repairs on standard error; the clerk is told the findings only.
void still(const std::string&, void*) {}

}  // namespace

std::optional<std::string> seitentext(std::string_view pdf) {
    const std::optional<std::string> ohneprofile = ohnefarbprofile(pdf);
    if (ohneprofile) {
        // ohneprofile lives until the function returns, so the view stays valid while poppler
        // reads it.
        pdf = *ohneprofile;
    }
    poppler::set_debug_error_function(still, nullptr);
    std::unique_ptr<poppler::document> dokument;
    // load_from_raw_data takes an int length, so a larger document is never loaded and counts as
    // unreadable.
    if (pdf.size() <= static_cast<std::size_t>(INT_MAX)) {
        dokument.reset(
            poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    }
    if (!dokument || dokument->is_locked()) {
        return std::nullopt;
    }
    std::string text;
    for (int i = 0; i < dokument->pages(); ++i) {
        const std::unique_ptr<poppler::page> seite(dokument->create_page(i));
        // A page poppler cannot create is skipped and adds no line.
        if (seite) {
            const poppler::byte_array utf8 = seite->text().to_utf8();
            text.append(utf8.begin(), utf8.end());
            text += '\n';
        }
    }
    return text;
}

Befunde seitenvergleich(const std::optional<std::string>& text, const Beleg& beleg) {
    if (!text) {
        return {{"PDF-XML-0",
                 "Die sichtbaren Seiten der PDF-Datei lassen sich nicht lesen; sie lassen sich "
                 "nicht mit der E-Rechnung vergleichen."}};
    }
    return textvergleich(*text, beleg);
}

}  // namespace tolvek
