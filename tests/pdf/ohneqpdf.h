#pragma once
// A qpdf reader's message with qpdf's detail taken out, "Satz (qpdf: …)." as "Satz.": the
// German sentence the tests of a reader's verdicts compare, whatever qpdf's words for it.

#include <string>

namespace tolvek::test {

inline std::string ohneqpdf(const std::string& meldung) {
    const std::size_t klammer = meldung.find(" (qpdf: ");
    if (klammer == std::string::npos || meldung.size() < 2 ||
        meldung.compare(meldung.size() - 2, 2, ").") != 0) {
        return meldung;
    }
    return meldung.substr(0, klammer) + ".";
}

}  // namespace tolvek::test
