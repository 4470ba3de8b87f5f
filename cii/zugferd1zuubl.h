#pragma once
// A ZUGFeRD 1.0 invoice (rsm:CrossIndustryDocument, the XML of hybrid PDFs made before
// EN 16931: profiles BASIC, COMFORT, EXTENDED) as the UBL document of the same business terms.

#include <string>
#include <string_view>

namespace tolvek::cii {

// Converts a ZUGFeRD 1.0 document (rsm:CrossIndustryDocument, profiles BASIC, COMFORT,
// EXTENDED) into UBL 2.1 exactly as ciizuubl does for CII: same writer, same rules. Its shipping
// charges (ram:SpecifiedLogisticsServiceCharge) become document-level charges.
// Raises tolvek::Exception with a German message when the bytes are no well-formed XML or
// hold no CrossIndustryDocument of ZUGFeRD 1.0.
std::string zugferd1zuubl(std::string_view bytes);

}  // namespace tolvek::cii
