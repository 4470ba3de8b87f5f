#pragma once
// The one way in: an e-invoice file read once into memory and turned, whatever its kind, into
// the one UBL text that the letter and the Beleg read.

#include <cstddef>
#include <functional>
#include <string_view>

#include "beleg/befund.h"
#include "eingang/belegart.h"
#include "text/text.h"

namespace tolvek {

struct Eingang {
    Belegart art = Belegart::keine;  // rechnung or gutschrift: the kind of ubl
    Text ubl;                        // the UBL text, canonical (see kanonisch.h)
    bool umgewandelt = false;        // ubl is not the file itself (CII, ZUGFeRD 1.0, a PDF)
    // A hybrid PDF: its bytes, for the comparison with its visible pages, and the e-invoice it
    // carries, byte for byte under the name it has there. All empty for an XML file.
    Text pdf;
    Text xml;
    Text xmlname;
    // What reading the file found for the clerk to know: a PDF qpdf had to repair (finding PDF).
    Befunde hinweise;
};

// A hybrid PDF whose embedded XML is no e-invoice the program reads, as one without any.
inline const Text kPdfOhneRechnung = "Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung.";

// The bytes of a file read whole (liesdatei), their kind decided from them: UBL as it is when
// the letter can read it, else rewritten canonically; CII and ZUGFeRD 1.0 through their
// conversions; a PDF (its first 1024 bytes hold "%PDF-") through the e-invoice embedded in
// it, which then goes the way of its own kind. Raises Exception(keineerechnung) for bytes that
// hold no e-invoice, and the German Exception of a PDF or a conversion that fails.
Eingang eingangaus(Text bytes);

// The same for the bytes of a PDF, read where they are: pdf stays empty, as the caller keeps
// the bytes (a run reads the visible pages' text from them beside the embedded e-invoice).
// Without xmlbehalten, xml stays empty too (its name is kept): the conversion takes the bytes.
// ausgepackt is called once the embedded e-invoice is out, before it is converted; the bytes
// of pdf are not read after it, so it may release them.
Eingang eingangauspdf(std::string_view pdf, bool xmlbehalten = true,
                      const std::function<void()>& ausgepackt = {});

// True when the first 1024 bytes hold "%PDF-", where PDF readers look for the header.
bool istpdf(std::string_view bytes);

// The most bytes an embedded e-invoice of a PDF of that size may inflate to: the memory every
// input may take, twice the file and 64 MB.
std::size_t einbettungsgrenze(std::size_t pdfgroesse);

}  // namespace tolvek
