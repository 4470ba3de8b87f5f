/*
 * Converts ZUGFeRD 1.0 bytes to UBL through wandle, using kZugferd1's names.
 */
#include "cii/zugferd1zuubl.h"

#include "cii/wandlung.h"

namespace tolvek::cii {

std::string zugferd1zuubl(std::string_view bytes) {
    return wandle(bytes, kZugferd1);
}

}  // namespace tolvek::cii
