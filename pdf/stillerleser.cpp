/*
 * Opens a PDF in qpdf with fange applied before qpdf reads anything, so qpdf writes nothing of its
 * own.
 */
#include "pdf/stillerleser.h"

#include "pdf/qpdfmeldung.h"

namespace tolvek {

void oeffnestill(QPDF& q, std::string_view pdf) {
    fange(q);
    q.processMemoryFile("PDF", pdf.data(), pdf.size());
}

void oeffnestill(QPDF& q, const char* name, std::FILE* datei) {
    try {
        fange(q);
    } catch (...) {
        std::fclose(datei);
        throw;
    }
    q.processFile(name, datei, true);
}

}  // namespace tolvek
