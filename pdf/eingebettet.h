#pragma once
// The e-invoice inside a hybrid PDF (ZUGFeRD, Factur-X, XRechnung as an attachment): the
// visible pages are for people, the embedded XML is the invoice.

#include <cstddef>
#include <string>
#include <string_view>

#include "beleg/befund.h"

namespace tolvek {

struct EingebetteteRechnung {
    std::string name;    // the embedded file's name as the PDF gives it ("factur-x.xml")
    std::string inhalt;  // its bytes, decompressed
    // What qpdf had to repair to read the PDF: one finding PDF in German with qpdf's detail
    // (qpdfmeldung.h), or none.
    Befunde hinweise;
};

// The e-invoice embedded in the PDF held in bytes, read only (the bytes are never changed).
// grenze: the most bytes an embedded file may decompress to.
//
// The embedded files are those of the document's name tree, of the catalog's associated files
// (/AF) and of the pages' file attachment annotations. The first whose name is factur-x.xml,
// zugferd-invoice.xml, ZUGFeRD-invoice.xml or xrechnung.xml (in that order, in any case) is the
// invoice; where none is so named, the first whose root element is an e-invoice's
// (CrossIndustryInvoice, CrossIndustryDocument, Invoice, CreditNote).
// Raises tolvek::Exception with a German message: the PDF holds no e-invoice, cannot be read
// (damaged, or locked with a password; with qpdf's detail in brackets), or the invoice would
// decompress beyond grenze.
EingebetteteRechnung eingebetteterechnung(std::string_view pdf, std::size_t grenze);

}  // namespace tolvek
