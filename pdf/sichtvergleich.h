#pragma once
// A hybrid PDF's visible pages against the e-invoice it carries.

#include <optional>
#include <string>
#include <string_view>

#include "beleg/befund.h"
#include "beleg/beleg.h"

namespace tolvek {

// A hybrid PDF's visible pages against what its embedded e-invoice says, in two halves, so the
// slow one can run beside the letter: the text of all pages, one page a line (nothing when the
// PDF's pages cannot be read), and that text against the invoice number, the payable amount
// and the payee's IBAN (textvergleich). Pages that cannot be read give one finding PDF-XML-0,
// as pages that hold no text.
std::optional<std::string> seitentext(std::string_view pdf);
Befunde seitenvergleich(const std::optional<std::string>& seitentext, const Beleg& beleg);

}  // namespace tolvek
