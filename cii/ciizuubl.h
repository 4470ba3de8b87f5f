#pragma once
// The UN/CEFACT Cross Industry Invoice as the UBL document that carries the same business
// terms: an Invoice, or a CreditNote for type code 381. Bytes in, UBL text out, or an error.

#include <string>
#include <string_view>

namespace tolvek::cii {

// Converts the CII document in bytes (the file's bytes as they are: any encoding the XML
// declaration or a byte order mark names) into UBL 2.1 in UTF-8 with CR LF line ends. Values are
// carried over as written; only dates of format 102 are rewritten (20180413 as 2018-04-13).
// The first rsm:CrossIndustryInvoice element in document order is converted, so an envelope
// around it is fine. No DTD and no external entity is ever loaded.
// Raises tolvek::Exception with a German message when the bytes are no well-formed XML or
// hold no CrossIndustryInvoice.
std::string ciizuubl(std::string_view bytes);
// The same, parsing in the given bytes themselves instead of a copy of them.
std::string ciizuubl(std::string&& bytes);

}  // namespace tolvek::cii
