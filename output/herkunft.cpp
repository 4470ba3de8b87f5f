/*
 * Finds the e-invoice name a PDF records at its end by reading only its first five and last few
 * bytes. liesherkunft opens the path, accepts only a regular file beginning "%PDF-", reads up to
 * kHerkunftsende trailing bytes with pread, and hands them with their file offset to
 * herkunftsvermerk. That function peels "%%EOF", the offset and "startxref" off the end, then
 * decodes the hex name after the mark. A file that cannot be read as a PDF gives kein; a PDF
 * without a valid mark gives unvermerkt.
 */
#include "output/herkunft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/dynapdf/dynapdf.h"

namespace tolvek {

namespace {

constexpr std::string_view kMarke = DYNAPDF_SOURCEMARK;
// Both begin with a line feed, so a match also proves the line before it ended there.
constexpr std::string_view kStartxref = "\nstartxref\n";
constexpr std::string_view kDateiende = "\n%%EOF\n";
constexpr std::string_view kPdfkopf = "%PDF-";

// An upper-case hexadecimal digit's value; -1 for any other byte.
int ziffer(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Lower-case letters give -1, so a name in lower-case hexadecimal is refused.
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads laenge bytes at stelle; false when the file gives fewer (it shrank meanwhile).
bool liesan(int fd, char* ziel, std::size_t laenge, off_t stelle) {
    while (laenge > 0) {
        // A return of 0 (end of file) or an error ends as false; short reads continue at the
        // advanced offset.
        const ssize_t n = ::pread(fd, ziel, laenge, stelle);
        if (n <= 0) {
            return false;
        }
        ziel += n;
        laenge -= static_cast<std::size_t>(n);
        stelle += n;
    }
    return true;
}

class Datei {
  public:
    // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then refuses as not regular.
    explicit Datei(const std::string& pfad)
        : fd_(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~Datei() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> herkunftsvermerk(std::string_view ende, std::uint64_t anfang) {
    // From the end backwards: "%%EOF", the offset, "startxref", the mark's line.
    if (ende.size() < kDateiende.size() || !ende.ends_with(kDateiende)) {
        return std::nullopt;
    }
    std::string_view rest = ende.substr(0, ende.size() - kDateiende.size());
    // For a rest ending "\nstartxref\n1234", this finds that last line feed and zahl becomes
    // "1234"; an all-digit rest gives npos.
    const std::size_t zahlbeginn = rest.find_last_not_of("0123456789");
    if (zahlbeginn == std::string_view::npos || zahlbeginn + 1 == rest.size()) {
        return std::nullopt;
    }
    const std::string_view zahl = rest.substr(zahlbeginn + 1);
    // Written without leading zeros, as every offset.
    if (zahl.size() > 1 && zahl[0] == '0') {
        return std::nullopt;
    }
    rest = rest.substr(0, zahlbeginn + 1);
    if (!rest.ends_with(kStartxref)) {
        return std::nullopt;
    }
    rest = rest.substr(0, rest.size() - kStartxref.size());
    // The mark's line begins after a line end of its own within the bytes read.
    const std::size_t zeilenende = rest.rfind('\n');
    if (zeilenende == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t zeile = zeilenende + 1;
    const std::string_view marke = rest.substr(zeile);
    if (!marke.starts_with(kMarke)) {
        return std::nullopt;
    }
    const std::string_view hex = marke.substr(kMarke.size());
    if (hex.empty() || hex.size() % 2 != 0 ||
        hex.size() > 2 * std::size_t{DYNAPDF_SOURCEMARK_MAX}) {
        return std::nullopt;
    }
    // The cross-reference section the offset names lies before the mark, inside the file.
    std::uint64_t xref = 0;
    const auto [zahlende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), xref);
    // anfang + zeile is the mark's file offset: with anfang 1000 and zeile 200 the offset must be
    // below 1200; from_chars also refuses values beyond 64 bits.
    if (fehler != std::errc() || zahlende != zahl.data() + zahl.size() || xref >= anfang + zeile) {
        return std::nullopt;
    }
    std::string name;
    name.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hoch = ziffer(hex[i]);
        const int tief = ziffer(hex[i + 1]);
        if (hoch < 0 || tief < 0) {
            return std::nullopt;
        }
        // "4A" gives 4 * 16 + 10 = 74.
        name.push_back(static_cast<char>(hoch * 16 + tief));
    }
    return name;
}

Pdfherkunft liesherkunft(const std::string& pfad) {
    Pdfherkunft aus;
    const Datei datei(pfad);
    struct stat info {};
    if (datei.fd() < 0 || ::fstat(datei.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size < static_cast<off_t>(kPdfkopf.size())) {
        return aus;
    }
    char kopf[kPdfkopf.size()];
    if (!liesan(datei.fd(), kopf, sizeof kopf, 0) ||
        std::string_view(kopf, sizeof kopf) != kPdfkopf) {
        return aus;
    }
    const auto groesse = static_cast<std::uint64_t>(info.st_size);
    // A 10000-byte file gives anfang 5904 and 4096 bytes read; a 300-byte file gives anfang 0 and
    // all of it.
    const std::uint64_t anfang = groesse - std::min<std::uint64_t>(groesse, kHerkunftsende);
    std::string ende(static_cast<std::size_t>(groesse - anfang), '\0');
    if (!liesan(datei.fd(), ende.data(), ende.size(), static_cast<off_t>(anfang))) {
        return aus;
    }
    // From here the file is a readable PDF, so a missing mark means unvermerkt rather than kein.
    aus.art = Pdfherkunft::Art::unvermerkt;
    if (std::optional<std::string> name = herkunftsvermerk(ende, anfang)) {
        aus.art = Pdfherkunft::Art::vermerkt;
        aus.erechnung = std::move(*name);
    }
    return aus;
}

}  // namespace tolvek
