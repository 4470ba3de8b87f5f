#pragma once
// A hybrid PDF's visible pages against the e-invoice it carries.

#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"

namespace tolvek {

// The findings of a hybrid PDF whose visible pages do not show what its embedded e-invoice
// says: the text of all its pages against the invoice number, the payable amount and the
// payee's IBAN (textvergleich). A PDF whose pages cannot be read gives one finding PDF-XML-0,
// as one whose pages hold no text.
Befunde sichtvergleich(std::string_view pdf, const Beleg& beleg);

// The two halves of it, so the slow one can run beside the letter: the text of all pages, one
// page a line (nothing when the PDF's pages cannot be read), and that text against the Beleg.
std::optional<std::string> seitentext(std::string_view pdf);
Befunde seitenvergleich(const std::optional<std::string>& seitentext, const Beleg& beleg);

}  // namespace tolvek
