/*
 * Answers the value lookup by passing the shared wertnr field to getvalue.
 */
#include "brief/renderzustand.h"

#include "text/wertsuche.h"

namespace tolvek {

Text Renderzustand::wert(const Text& fragment, const Text& open, const Text& close) const {
    return getvalue(fragment, open, close, felder.wertnr);
}

}  // namespace tolvek
