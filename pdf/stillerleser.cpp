#include "pdf/stillerleser.h"

#include <memory>

#include <qpdf/QPDFLogger.hh>

namespace tolvek {

void oeffnestill(QPDF& q, std::string_view pdf) {
    std::shared_ptr<QPDFLogger> protokoll = QPDFLogger::create();
    protokoll->setInfo(protokoll->discard());
    protokoll->setWarn(protokoll->discard());
    protokoll->setError(protokoll->discard());
    q.setLogger(protokoll);
    q.setSuppressWarnings(true);
    q.processMemoryFile("PDF", pdf.data(), pdf.size());
}

}  // namespace tolvek
