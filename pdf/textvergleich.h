#pragma once
// The text of a hybrid PDF's visible pages against the invoice its XML carries: does the page
// show the number, the payable amount and the account the money goes to?

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beleg/beleg.h"

namespace tolvek {

// The findings of a page text (UTF-8, all pages) against the beleg: PDF-XML-1 for the invoice
// number, PDF-XML-2 for the payable amount, PDF-XML-3 for the payee's IBAN (of the first
// payment means that names an account); a term the XML leaves out gives none. A text without
// any visible character gives only PDF-XML-0.
Befunde textvergleich(std::string_view text, const Beleg& beleg);

// Whether the text names the number as a word of its own (not inside a longer one); blanks
// count alike however many, letters in either case.
bool nenntnummer(std::string_view text, std::string_view nummer);

// An amount written as an XML decimal ("1234.5", "-12", "0.50") in the spellings a page may
// show it in, without its sign: German, English or Swiss grouping or none, grouped with
// blanks, with two decimals (or as many as it has beyond two; a bare whole number would be
// found in any quantity or date). Nothing for a text that is no decimal number.
std::optional<std::vector<std::string>> schreibweisen(std::string_view betrag);

// Whether the text names that amount in any of its spellings, as a number of its own
// ("1.234,56" is not found in "11.234,56" nor in "1.234,567"), with or without its sign.
bool nenntbetrag(std::string_view text, std::string_view betrag);

// The amount as a German reader writes it: 1234.5 as "1.234,50". Empty for no decimal number.
std::string deutscherbetrag(std::string_view betrag);

// Whether the text names the IBAN, with blanks anywhere or none, in either case.
bool nenntiban(std::string_view text, std::string_view iban);

}  // namespace tolvek
