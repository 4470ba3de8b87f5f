#include "output/pdfausgabe.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "text/clear.h"
#include "text/fehler.h"
#include "text/utf8.h"

namespace tolvek {

PdfAusgabe::PdfAusgabe(std::unique_ptr<TPDF>& pdf, std::string bibliothek)
    : pdf_(pdf), bibliothek_(std::move(bibliothek)) {}

double PdfAusgabe::pdfx(int32_t x) {
    return static_cast<double>(3 * static_cast<int64_t>(x));
}

double PdfAusgabe::pdfy(int32_t y) {
    // 27 * y / 10 rounded in whole numbers, halves to the even integer: y = 15 (40.5) gives 40,
    // y = 5 (13.5) gives 14. Integer arithmetic keeps it exact and free of the FPU mode.
    const int64_t zehntel = 27 * static_cast<int64_t>(y);
    int64_t ganz = zehntel / 10;
    int64_t rest = zehntel % 10;
    if (rest < 0) {  // floor for negative positions
        ganz -= 1;
        rest += 10;
    }
    if (rest > 5 || (rest == 5 && ganz % 2 != 0)) {
        ganz += 1;
    }
    return 800.0 - static_cast<double>(ganz);
}

TPDF& PdfAusgabe::dokument() {
    if (!pdf_) {
        pdf_ = TPDF::Create(bibliothek_);
    }
    // From here on the library's document may hold this run's work, even when one of the
    // calls below fails half-way; a failed run then drops the object.
    benutzt_ = true;
    TPDF& pdf = *pdf_;
    if (!pdf.HaveOpenDoc()) {
        pdf.CreateNewPDF(Text());
        pdf.Append();
        // Replaced by the font call of every placement before any text is written.
        pdf.SetFont(u"Courier", DYNAPDF_STYLE_REGULAR, 15.0, true, DYNAPDF_CODEPAGE_1252);
        pdf.SetPageFormat(DYNAPDF_FORMAT_A4);
    }
    return pdf;
}

void PdfAusgabe::fuelle(double x, double y, double breite, double hoehe) {
    dokument().FillRect(3.0 * x, 800.0 - 2.7 * (y + hoehe), 3.0 * breite, 2.7 * hoehe);
}

void PdfAusgabe::rastere(double x, double y, double zellbreite, double zellhoehe, int32_t spalten,
                         const std::vector<uint8_t>& zellen) {
    if (spalten < 1 || zellen.empty() || zellen.size() % static_cast<std::size_t>(spalten) != 0) {
        return;
    }
    const double hoehe =
        zellhoehe * static_cast<double>(zellen.size() / static_cast<std::size_t>(spalten));
    // A code missing from the page would leave the clerk scanning nothing.
    if (!dokument().FillMask(3.0 * x, 800.0 - 2.7 * (y + hoehe), 3.0 * zellbreite * spalten,
                             2.7 * hoehe, spalten, zellen)) {
        throw Exception("Der Zahlcode konnte nicht in die PDF-Datei gezeichnet werden.");
    }
}

void PdfAusgabe::haengean(const Dateianhang& anhang) {
    if (!dokument().EmbedFile(utf8zuutf16(anhang.name), utf8zuutf16(anhang.mimetyp),
                              utf8zuutf16(anhang.beschreibung), anhang.daten)) {
        throw Exception("Der Anhang \"" + anhang.name +
                        "\" konnte nicht in die PDF-Datei aufgenommen werden.");
    }
}

void PdfAusgabe::platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                           int32_t schriftgroesse) {
    TPDF& pdf = dokument();
    // Without a font the text would silently be missing from the page: a PDF without its
    // letter is worse than none. The library finds the font when a text is first written in
    // it, so a text it does not write is missing its font as well.
    if (pdf.SetFont(cp1252toutf16(schriftart), DYNAPDF_STYLE_REGULAR,
                    static_cast<double>(schriftgroesse), true, DYNAPDF_CODEPAGE_1252) <= 0 ||
        !pdf.WriteText(pdfx(x), pdfy(y), cp1252toutf16(text))) {
        throw Exception("Keine verwendbare Schrift f\xC3\xBCr " + schriftart + " gefunden.");
    }
}

void PdfAusgabe::neueseite() {
    if (!pdf_) {
        return;
    }
    pdf_->EndPage();
    pdf_->Append();
}

bool PdfAusgabe::vermerkeherkunft(const Text& erechnung) {
    herkunft_ = erechnung;
    return true;
}

std::optional<int> PdfAusgabe::schreibe(const Text& pfad) {
    pdf_->EndPage();
    // Without its origin the PDF would later pass for another's and never be updated again;
    // the library refuses the name only when no document is open, and then there is nothing to
    // write either.
    if (!herkunft_.empty() && !pdf_->SetSourceName(herkunft_)) {
        return 0;
    }
    pdf_->OpenOutputFile(pfad);
    errno = 0;
    if (!pdf_->CloseFile()) {
        // The library leaves the system's reason in errno.
        return errno;
    }
    return std::nullopt;
}

Text PdfAusgabe::abschliessen(const Text& pdfpfad) {
    std::optional<int> fehler;
    if (vorab_) {
        const Vorab vorab = std::move(*vorab_);
        vorab_.reset();
        fehler = vorab.fehler;
        if (!fehler && std::rename(vorab.datei.c_str(), pdfpfad.c_str()) != 0) {
            fehler = errno;
            ::unlink(vorab.datei.c_str());
        }
    } else if (!pdf_) {
        fehler = 0;
    } else {
        fehler = schreibe(pdfpfad);
    }
    if (fehler) {
        // The user learns the system's reason in the words of the file errors (no permission,
        // disk full, ...).
        Text meldung = "Die PDF-Datei konnte nicht geschrieben werden: " + pdfpfad;
        if (*fehler != 0) {
            meldung += " (" + Text(EInOutError::fromerrno(*fehler).what()) + ")";
        }
        throw Exception(meldung);
    }
    benutzt_ = false;
    return pdfpfad;
}

void PdfAusgabe::vorabschreiben(const Text& ziel) {
    if (!pdf_ || !benutzt_ || vorab_) {
        return;
    }
    // The name is taken first with a file of its own, so the document, which the library
    // writes over its target, never replaces a file someone else keeps there.
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0; versuch < 100; ++versuch) {
        const Text name = std::filesystem::path(ziel)
                              .replace_filename(".~tolvek-" + std::to_string(::getpid()) + "-v" +
                                                std::to_string(zaehler++))
                              .native();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            try {
                vorab_ = Vorab{name, schreibe(name)};
            } catch (...) {
                ::unlink(name.c_str());
                throw;
            }
            if (vorab_->fehler) {
                ::unlink(name.c_str());
            }
            return;
        }
        if (errno != EEXIST) {
            return;
        }
    }
}

void PdfAusgabe::vorabentfernen() noexcept {
    if (vorab_ && !vorab_->fehler) {
        ::unlink(vorab_->datei.c_str());
    }
    vorab_.reset();
}

void PdfAusgabe::verwerfen() noexcept {
    vorabentfernen();
    if (benutzt_) {
        pdf_.reset();
        benutzt_ = false;
    }
}

PdfAusgabe::~PdfAusgabe() {
    vorabentfernen();
}

}  // namespace tolvek
