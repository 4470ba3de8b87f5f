#include "pdf/stillerleser.h"

#include <memory>

#include <qpdf/QPDFLogger.hh>

namespace tolvek {

namespace {

void still(QPDF& q) {
    std::shared_ptr<QPDFLogger> protokoll = QPDFLogger::create();
    protokoll->setInfo(protokoll->discard());
    protokoll->setWarn(protokoll->discard());
    protokoll->setError(protokoll->discard());
    q.setLogger(protokoll);
    q.setSuppressWarnings(true);
}

}  // namespace

void oeffnestill(QPDF& q, std::string_view pdf) {
    still(q);
    q.processMemoryFile("PDF", pdf.data(), pdf.size());
}

void oeffnestill(QPDF& q, const char* name, std::FILE* datei) {
    try {
        still(q);
    } catch (...) {
        std::fclose(datei);
        throw;
    }
    q.processFile(name, datei, true);
}

}  // namespace tolvek
