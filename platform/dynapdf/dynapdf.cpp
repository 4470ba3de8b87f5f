// The exports of dynapdf.dll. Each one checks the instance, calls into the C++ side and turns
// every exception into the result 0: nothing thrown here may reach a C caller.

#include "platform/dynapdf/dynapdf.h"

#include <new>

#include "platform/dynapdf/instanz.h"

// The opaque handle of the C interface holds exactly one Instanz by value, so creating and freeing
// the handle creates and frees the instance with everything it holds.
struct dynapdf_instance {
    dynapdf::Instanz instanz;
};

namespace {

template <typename Aufruf>
int32_t sicher(dynapdf_instance* pdf, Aufruf aufruf) noexcept {
    if (pdf == nullptr) {
        return 0;
    }
    try {
        return static_cast<int32_t>(aufruf(pdf->instanz));
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

dynapdf_instance* pdfNewPDF(void) {
    try {
        // Value-initialises the instance; std::bad_alloc or any exception from the constructors
        // becomes the null result.
        return new dynapdf_instance{};
    } catch (...) {
        return nullptr;
    }
}

int32_t pdfDeletePDF(dynapdf_instance* pdf) {
    if (pdf == nullptr) {
        return 0;
    }
    // Nothing here calls schliessen, so an open document is destroyed with the Instanz instead of
    // being written.
    delete pdf;
    return 1;
}

int32_t pdfCreateNewPDFA(dynapdf_instance* pdf, const char* outputfile) {
    // Captures the pointer, not the text; the checks on it happen in Instanz::neuesdokument.
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.neuesdokument(outputfile); });
}

int32_t pdfHaveOpenDoc(dynapdf_instance* pdf) {
    return sicher(pdf, [](dynapdf::Instanz& i) { return i.dokumentoffen(); });
}

int32_t pdfAppend(dynapdf_instance* pdf) {
    return sicher(pdf, [](dynapdf::Instanz& i) { return i.neueseite(); });
}

int32_t pdfEndPage(dynapdf_instance* pdf) {
    return sicher(pdf, [](dynapdf::Instanz& i) { return i.seitebeenden(); });
}

int32_t pdfSetPageFormat(dynapdf_instance* pdf, int32_t format) {
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.seitenformat(format); });
}

int32_t pdfSetFontW(dynapdf_instance* pdf, const char16_t* fontname, int32_t style, double size,
                    int32_t embed, int32_t codepage) {
    return sicher(pdf, [=](dynapdf::Instanz& i) {
        // embed reaches Instanz::schrift but is not used there, so any value is accepted.
        return i.schrift(fontname, style, size, embed, codepage);
    });
}

int32_t pdfWriteTextW(dynapdf_instance* pdf, double posx, double posy, const char16_t* text) {
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.schreibe(posx, posy, text); });
}

int32_t pdfFillRect(dynapdf_instance* pdf, double posx, double posy, double width, double height) {
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.fuelle(posx, posy, width, height); });
}

int32_t pdfFillMask(dynapdf_instance* pdf, double posx, double posy, double width, double height,
                    int32_t columns, int32_t rows, const uint8_t* cells) {
    return sicher(pdf, [=](dynapdf::Instanz& i) {
        // cells is passed on as a bare pointer; its size, columns * rows, is checked nowhere, so
        // the caller must supply that many bytes.
        return i.maske(posx, posy, width, height, columns, rows, cells);
    });
}

int32_t pdfEmbedFileW(dynapdf_instance* pdf, const char16_t* filename, const char16_t* mimetype,
                      const char16_t* description, const void* buffer, uint32_t bufsize) {
    return sicher(pdf, [=](dynapdf::Instanz& i) {
        return i.bette(filename, mimetype, description, buffer, bufsize);
    });
}

int32_t pdfOpenOutputFileA(dynapdf_instance* pdf, const char* outfile) {
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.ausgabedatei(outfile); });
}

int32_t pdfSetSourceNameA(dynapdf_instance* pdf, const char* name) {
    return sicher(pdf, [=](dynapdf::Instanz& i) { return i.quelle(name); });
}

int32_t pdfCloseFile(dynapdf_instance* pdf) {
    return sicher(pdf, [](dynapdf::Instanz& i) { return i.schliessen(); });
}

}  // extern "C"
