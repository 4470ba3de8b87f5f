#pragma once
// What kind of document a file holds, told from its first e-invoice start tag before anything
// is placed.

#include <string_view>

#include "text/text.h"

namespace tolvek {

enum class Belegart {
    keine,       // no e-invoice root anywhere: empty, text, PDF, HTML, other XML, UTF-16
    rechnung,    // UBL Invoice
    gutschrift,  // UBL CreditNote
    cii,         // UN/CEFACT CrossIndustryInvoice
    zugferd1,    // ZUGFeRD 1.0 CrossIndustryDocument
};

// The message of a run on a file that holds no e-invoice of any kind the program reads.
inline const Text keineerechnung =
    "Die Datei ist keine E-Rechnung (UBL, UN/CEFACT CII, ZUGFeRD oder Factur-X).";

// The kind of the first start tag whose local name (behind any prefix and its colon) is
// Invoice, CreditNote, CrossIndustryInvoice or CrossIndustryDocument. The XML declaration,
// processing instructions, comments, a DOCTYPE and CDATA sections are skipped, so a mention in a
// comment does not count, and other start tags are passed over, so an envelope around the document
// is looked through. Bytes behind a Ctrl-Z are not looked at, as the line reader ends the text
// there.
Belegart belegart(std::string_view bytes);

}  // namespace tolvek
