#include "eingang/eingang.h"

#include <utility>

#include "cii/ciizuubl.h"
#include "cii/zugferd1zuubl.h"
#include "eingang/kanonisch.h"
#include "eingang/pdfmodul.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

// The UBL text of an XML e-invoice of the given kind.
void alsubl(Eingang& e, Text bytes) {
    switch (e.art) {
        case Belegart::keine:
            throw Exception(keineerechnung);
        case Belegart::cii:
            e.ubl = cii::ciizuubl(std::move(bytes));
            e.umgewandelt = true;
            break;
        case Belegart::zugferd1:
            e.ubl = cii::zugferd1zuubl(bytes);
            e.umgewandelt = true;
            break;
        case Belegart::rechnung:
        case Belegart::gutschrift:
            if (istkanonisch(bytes)) {
                e.ubl = std::move(bytes);
                return;
            }
            // A document that is no well-formed XML cannot be rewritten; the letter then
            // reads it as it is, as it always has.
            try {
                e.ubl = kanonisch(bytes);
            } catch (const Exception&) {
                e.ubl = std::move(bytes);
            }
            return;
    }
    e.art = belegart(e.ubl);
}

// An XML file embedded in a PDF is an e-invoice only in a namespace the program reads: a root
// named Invoice may be anything (an early draft of ZUGFeRD used that name).
bool ublnamensraum(std::string_view xml) {
    return xml.substr(0, 64 * 1024).find("urn:oasis:names:specification:ubl:schema:xsd:") !=
           std::string_view::npos;
}

}  // namespace

bool istpdf(std::string_view bytes) {
    return bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

std::size_t einbettungsgrenze(std::size_t pdfgroesse) {
    return 2 * pdfgroesse + (std::size_t{64} << 20);
}

Eingang eingangaus(Text bytes) {
    if (istpdf(bytes)) {
        Eingang e = eingangauspdf(bytes);
        e.pdf = std::move(bytes);
        return e;
    }
    Eingang e;
    e.art = belegart(bytes);
    alsubl(e, std::move(bytes));
    return e;
}

Eingang eingangauspdf(std::string_view pdf, bool xmlbehalten,
                      const std::function<void()>& ausgepackt) {
    Eingang e;
    EingebetteteRechnung eingebettet = pdfeinbettung(pdf, einbettungsgrenze(pdf.size()));
    // From here on the PDF's bytes are not read again.
    if (ausgepackt) {
        ausgepackt();
    }
    e.xmlname = std::move(eingebettet.name);
    e.xml = std::move(eingebettet.inhalt);
    e.hinweise = std::move(eingebettet.hinweise);
    e.art = belegart(e.xml);
    if ((e.art == Belegart::rechnung || e.art == Belegart::gutschrift) && !ublnamensraum(e.xml)) {
        e.art = Belegart::keine;
    }
    if (e.art == Belegart::keine) {
        throw Exception(kPdfOhneRechnung);
    }
    if (xmlbehalten) {
        alsubl(e, e.xml);
    } else {
        // The conversion takes the bytes themselves: a long invoice is not held once more.
        alsubl(e, std::move(e.xml));
        e.xml.clear();
    }
    // The UBL is nowhere on the disk, as it is for an XML file.
    e.umgewandelt = true;
    return e;
}

}  // namespace tolvek
