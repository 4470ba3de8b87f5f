/*
 * Reads back the attachments of a written PDF, checks it with qpdf and samples rendered pixels.
 * eingebettete takes names, MIME subtypes and descriptions from qpdf and the bytes from poppler,
 * pairing the two lists by position, and reports poppler's messages and any difference in count.
 * qpdfpruefung runs qpdf's check through QPDFJob and collects its warnings and errors in a string.
 * pixel renders a one-pixel area at 72 dpi and returns its colour.
 */
#include "tests/support/pdfanlagen.h"

#include <poppler-document.h>
#include <poppler-embedded-file.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>

#include <memory>

namespace tolvek::test {

namespace {

// Callback for poppler's debug error function; closure is the vector given when it was registered.
void sammle(const std::string& meldung, void* closure) {
    static_cast<std::vector<std::string>*>(closure)->push_back(meldung);
}

}  // namespace

std::vector<Eingebettet> eingebettete(const std::string& pdf, std::vector<std::string>* meldungen) {
    // Names and descriptions through qpdf: poppler's C++ interface hands a file name over as a
    // C string, which ends at the first NUL of UTF-16.
    std::vector<Eingebettet> aus;
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    qpdf.processFile(pdf.c_str());
    QPDFEmbeddedFileDocumentHelper anlagen(qpdf);
    // daten stays empty here and is filled from poppler below, matched by position in this list.
    for (const auto& [schluessel, spezifikation] : anlagen.getEmbeddedFiles()) {
        QPDFEFStreamObjectHelper strom = spezifikation->getEmbeddedFileStream();
        aus.push_back({spezifikation->getFilename(),
                       strom.getSubtype(),
                       spezifikation->getDescription(),
                       {}});
    }
    // The bytes through poppler, as a reader of the PDF finds them.
    std::vector<std::string> gesammelt;
    // Registered only while poppler reads and cleared afterwards, so no later message is written
    // into the local vector once it is gone.
    poppler::set_debug_error_function(sammle, &gesammelt);
    std::unique_ptr<poppler::document> dokument(poppler::document::load_from_file(pdf));
    std::size_t i = 0;
    if (dokument && dokument->has_embedded_files()) {
        for (poppler::embedded_file* datei : dokument->embedded_files()) {
            // Files poppler finds beyond qpdf's count are counted but not stored.
            if (i < aus.size()) {
                const poppler::byte_array daten = datei->data();
                aus[i].daten.assign(daten.begin(), daten.end());
            }
            ++i;
        }
    }
    poppler::set_debug_error_function(nullptr, nullptr);
    // A count mismatch adds a message such as "poppler finds 2 files, qpdf 1".
    if (i != aus.size()) {
        gesammelt.push_back("poppler finds " + std::to_string(i) + " files, qpdf " +
                            std::to_string(aus.size()));
    }
    // With a null meldungen the collected messages are dropped.
    if (meldungen != nullptr) {
        *meldungen = std::move(gesammelt);
    }
    return aus;
}

std::string qpdfpruefung(const std::string& pdf) {
    std::string meldungen;
    // Pl_String appends everything written to it to meldungen; info output is discarded.
    auto sammler = std::make_shared<Pl_String>("qpdf", nullptr, meldungen);
    auto logger = QPDFLogger::create();
    logger->setInfo(std::make_shared<Pl_Discard>());
    logger->setWarn(sammler);
    logger->setError(sammler);
    QPDFJob job;
    job.setLogger(logger);
    // Arguments as on the command line, ending with a null pointer.
    const char* argv[] = {"qpdf", "--check", pdf.c_str(), nullptr};
    try {
        job.initializeFromArgv(argv);
        job.run();
    } catch (const std::exception& e) {
        return meldungen + e.what();
    }
    // 0 when the check found nothing (the C library's EXIT_SUCCESS macro hides qpdf's name).
    if (job.getExitCode() != 0) {
        // A non-zero exit with no text still gives "qpdf: exit N", so a failure never reads as the
        // empty success text.
        return meldungen.empty() ? "qpdf: exit " + std::to_string(job.getExitCode()) : meldungen;
    }
    return {};
}

long pixel(const std::string& pdf, int seite, int x, int y) {
    std::unique_ptr<poppler::document> dokument(poppler::document::load_from_file(pdf));
    if (!dokument || seite >= dokument->pages()) {
        return -1;
    }
    std::unique_ptr<poppler::page> p(dokument->create_page(seite));
    poppler::page_renderer renderer;
    // At 72 dpi one pixel is one point, so the 1 by 1 area at (x, y) is the pixel at those points.
    const poppler::image bild = renderer.render_page(p.get(), 72, 72, x, y, 1, 1);
    if (!bild.is_valid() || bild.format() != poppler::image::format_argb32) {
        return -1;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bild.const_data());
    // ARGB32 in the machine's order: blue, green, red, alpha on little-endian.
    return (static_cast<long>(b[2]) << 16) | (static_cast<long>(b[1]) << 8) | b[0];
}

}  // namespace tolvek::test
