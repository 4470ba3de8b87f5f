/*
 * Collects file attachments in a temporary file and later appends them to a finished PDF as an
 * incremental update. The update holds new objects for the Info dictionary, each file's stream and
 * /Filespec, a name tree, a rewritten catalog pointing at the tree, and an xref section whose
 * trailer points back to the old one through /Prev. fuegehinzu records each file's offset and
 * length. nachtragen copies the files back from those offsets into the PDF. The helpers spell PDF
 * strings and names, and katalog finds the old catalog through a classic xref table.
 */
#include "platform/dynapdf/anlagen.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/dynapdf/utf16.h"

namespace dynapdf {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// A catalog of our producer is a few lines; this reaches far over it.
constexpr std::size_t kKataloglaenge = 64 * 1024;

// Writes the low byte of wert as two uppercase hex digits.
void hex(std::string& aus, unsigned wert) {
    aus.push_back(kHex[(wert >> 4) & 0xF]);
    aus.push_back(kHex[wert & 0xF]);
}

bool schreibe(std::FILE* datei, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), datei) == text.size();
}

// Copies laenge bytes from quelle at stelle to the end of ziel.
bool kopiere(std::FILE* quelle, std::uint64_t stelle, std::uint64_t laenge, std::FILE* ziel) {
    if (fseeko(quelle, static_cast<off_t>(stelle), SEEK_SET) != 0) {
        return false;
    }
    std::vector<char> puffer(64 * 1024);
    while (laenge > 0) {
        const std::size_t stueck = static_cast<std::size_t>(
            std::min<std::uint64_t>(laenge, static_cast<std::uint64_t>(puffer.size())));
        if (std::fread(puffer.data(), 1, stueck, quelle) != stueck ||
            std::fwrite(puffer.data(), 1, stueck, ziel) != stueck) {
            return false;
        }
        laenge -= stueck;
    }
    return true;
}

std::uint64_t stelle(std::FILE* datei) {
    const off_t s = ftello(datei);
    // An ftello error reads as offset 0.
    return s < 0 ? 0 : static_cast<std::uint64_t>(s);
}

// Two numbers at the start of a line ("0 12").
bool zweizahlen(const char* zeile, std::uint64_t& a, std::uint64_t& b) {
    const char* ende = zeile + std::strlen(zeile);
    auto [mitte, f1] = std::from_chars(zeile, ende, a);
    if (f1 != std::errc() || mitte == ende || *mitte != ' ') {
        return false;
    }
    auto [rest, f2] = std::from_chars(mitte + 1, ende, b);
    return f2 == std::errc() && rest != mitte + 1;
}

}  // namespace

// UTF-16BE behind the FEFF mark, as hex: u"Ab" gives "<FEFF00410062>". Surrogate pairs pass unit
// by unit.
std::string textstring(std::u16string_view text) {
    std::string aus = "<FEFF";
    for (const char16_t c : text) {
        hex(aus, static_cast<unsigned>(c) >> 8);
        hex(aus, static_cast<unsigned>(c) & 0xFF);
    }
    aus.push_back('>');
    return aus;
}

// Printable ASCII is kept and every other unit becomes '_': u"ä.xml" gives "<5F2E786D6C>".
std::string bytestring(std::u16string_view text) {
    std::string aus = "<";
    for (const char16_t c : text) {
        hex(aus, c >= 0x20 && c < 0x7F ? static_cast<unsigned>(c) : static_cast<unsigned>('_'));
    }
    aus.push_back('>');
    return aus;
}

// Bytes outside '!'..'~' and PDF delimiters are written as #xx, so "text/xml" gives "/text#2Fxml".
std::string pdfname(std::string_view bytes) {
    std::string aus = "/";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= ' ' || b > '~' || std::strchr("#()<>[]{}/%", c) != nullptr) {
            aus.push_back('#');
            hex(aus, b);
        } else {
            aus.push_back(c);
        }
    }
    return aus;
}

std::string katalog(std::FILE* pdf, std::uint64_t xref, std::uint64_t nummer) {
    if (fseeko(pdf, static_cast<off_t>(xref), SEEK_SET) != 0) {
        return {};
    }
    char zeile[128];
    // Only a classic "xref" table is read; a cross-reference stream gives an empty catalog.
    if (std::fgets(zeile, sizeof zeile, pdf) == nullptr || std::strncmp(zeile, "xref", 4) != 0) {
        return {};
    }
    // Subsections of "first count" and count entries of exactly 20 bytes each.
    std::uint64_t objektstelle = 0;
    for (;;) {
        std::uint64_t erstes = 0;
        std::uint64_t anzahl = 0;
        if (std::fgets(zeile, sizeof zeile, pdf) == nullptr || !zweizahlen(zeile, erstes, anzahl)) {
            return {};
        }
        const std::uint64_t hier = stelle(pdf);
        // With subsection "0 6" and nummer 3, the entry lies 60 bytes past the header. Byte 17 of
        // an entry is 'n' for an object in use. Subsections without the number are skipped by
        // seeking over their 20-byte entries, and a header that fails to parse ends the search.
        if (nummer >= erstes && nummer - erstes < anzahl) {
            char eintrag[21] = {};
            if (fseeko(pdf, static_cast<off_t>(hier + 20 * (nummer - erstes)), SEEK_SET) != 0 ||
                std::fread(eintrag, 1, 20, pdf) != 20 || eintrag[17] != 'n') {
                return {};
            }
            std::uint64_t generation = 0;
            if (!zweizahlen(eintrag, objektstelle, generation)) {
                return {};
            }
            break;
        }
        if (fseeko(pdf, static_cast<off_t>(hier + 20 * anzahl), SEEK_SET) != 0) {
            return {};
        }
    }
    std::string objekt(kKataloglaenge, '\0');
    if (fseeko(pdf, static_cast<off_t>(objektstelle), SEEK_SET) != 0) {
        return {};
    }
    objekt.resize(std::fread(objekt.data(), 1, objekt.size(), pdf));
    // The dictionary is taken from the first "<<" to the last ">>" before "endobj". If "endobj"
    // lies beyond the 64 KiB read, nothing is returned.
    const auto schluss = objekt.find("endobj");
    const auto anfang = objekt.find("<<");
    const auto ende = objekt.rfind(">>", schluss);
    if (schluss == std::string::npos || anfang == std::string::npos || ende == std::string::npos ||
        ende < anfang) {
        return {};
    }
    return objekt.substr(anfang, ende + 2 - anfang);
}

bool Anlagen::fuegehinzu(std::u16string name, std::u16string mimetyp, std::u16string beschreibung,
                         const char* daten, std::size_t laenge) {
    // The temporary file is opened with the first attachment.
    if (!datei_) {
        datei_.reset(std::tmpfile());
        if (!datei_) {
            return false;
        }
    }
    // The seek to ende_ is needed because kopiere moves the file's position while reading. ende_
    // and eintraege_ change only after a complete write.
    if (fseeko(datei_.get(), static_cast<off_t>(ende_), SEEK_SET) != 0 ||
        (laenge > 0 && std::fwrite(daten, 1, laenge, datei_.get()) != laenge)) {
        return false;
    }
    eintraege_.push_back(
        Eintrag{std::move(name), std::move(mimetyp), std::move(beschreibung), ende_, laenge});
    ende_ += laenge;
    return true;
}

bool Anlagen::nachtragen(std::FILE* pdf, std::string_view ende, std::uint64_t laenge,
                         const Dokumentinfo& info) const {
    const std::optional<Schluss> schluss = liesschluss(ende);
    // Pending writes to the temporary file are flushed before kopiere reads them back.
    if (!schluss || std::fflush(datei_.get()) != 0) {
        return false;
    }
    std::uint64_t katalognummer = 0;
    const char* w = schluss->wurzel.data();
    // from_chars takes only the leading digits of wurzel, the catalog's object number.
    if (std::from_chars(w, w + schluss->wurzel.size(), katalognummer).ec != std::errc()) {
        return false;
    }
    std::string alt = katalog(pdf, schluss->xref, katalognummer);
    // A catalog that already has /Names is refused, since the rewritten one appends its own /Names
    // key.
    if (alt.empty() || alt.find("/Names") != std::string::npos) {
        return false;
    }

    // Object numbers from the first free one: the Info dictionary, each file's stream and its
    // /Filespec dictionary, the name tree. The catalog keeps its number and gets a new offset.
    const std::uint64_t infonummer = schluss->groesse;
    // With groesse 20 and two files: Info is 20, the streams are 21 and 23, the Filespecs are 22
    // and 24, and the tree is 25, so /Size is 26.
    const std::uint64_t baumnummer = infonummer + 1 + 2 * eintraege_.size();
    std::vector<std::uint64_t> stellen;  // from infonummer to baumnummer
    std::uint64_t katalogstelle = 0;

    // Writing starts at laenge, the end of the existing PDF, behind a newline so the first object
    // begins on a line of its own.
    if (fseeko(pdf, static_cast<off_t>(laenge), SEEK_SET) != 0 || !schreibe(pdf, "\n")) {
        return false;
    }
    // stellen must stay in object-number order, because the xref lists them as one consecutive
    // subsection.
    stellen.push_back(stelle(pdf));
    if (!schreibe(pdf,
                  std::to_string(infonummer) + " 0 obj\n" + infodictionary(info) + "\nendobj\n")) {
        return false;
    }
    std::string baum = "<< /Names [";
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        const Eintrag& e = eintraege_[i];
        const std::uint64_t strom = infonummer + 1 + 2 * i;
        const std::string daten = std::to_string(e.laenge);
        std::string kopf = std::to_string(strom) + " 0 obj\n<< /Type /EmbeddedFile";
        if (!e.mimetyp.empty()) {
            kopf += " /Subtype " + pdfname(utf8(e.mimetyp));
        }
        // /Length counts the data alone; the newline after it belongs to endstream.
        kopf += " /Params << /Size " + daten + " >> /Length " + daten + " >>\nstream\n";
        stellen.push_back(stelle(pdf));
        if (!schreibe(pdf, kopf) || !kopiere(datei_.get(), e.stelle, e.laenge, pdf) ||
            !schreibe(pdf, "\nendstream\nendobj\n")) {
            return false;
        }
        const std::string verweis = std::to_string(strom) + " 0 R";
        std::string spezifikation = std::to_string(strom + 1) + " 0 obj\n<< /Type /Filespec /F " +
                                    bytestring(e.name) + " /UF " + textstring(e.name);
        if (!e.beschreibung.empty()) {
            spezifikation += " /Desc " + textstring(e.beschreibung);
        }
        spezifikation += " /EF << /F " + verweis + " /UF " + verweis + " >> >>\nendobj\n";
        stellen.push_back(stelle(pdf));
        if (!schreibe(pdf, spezifikation)) {
            return false;
        }
        // A name tree's keys must be unique and sorted; the same width for every number keeps
        // the document's order, and two attachments of one name stay two.
        char schluessel[32];
        // Fixed-width keys sort as numbers: 1 becomes "0000000001", whereas "10" alone would sort
        // before "2".
        std::snprintf(schluessel, sizeof schluessel, "%010zu", i + 1);
        baum += " (" + std::string(schluessel) + ") " + std::to_string(strom + 1) + " 0 R";
    }
    baum += " ] >>";
    stellen.push_back(stelle(pdf));
    if (!schreibe(pdf, std::to_string(baumnummer) + " 0 obj\n" + baum + "\nendobj\n")) {
        return false;
    }
    // The final ">>" is cut off so /Names lands inside the old dictionary, which is then closed
    // again.
    alt.resize(alt.size() - 2);
    katalogstelle = stelle(pdf);
    if (!schreibe(pdf, std::to_string(katalognummer) + " 0 obj\n" + alt + "\n   /Names << " +
                           "/EmbeddedFiles " + std::to_string(baumnummer) + " 0 R >>\n>>\n" +
                           "endobj\n")) {
        return false;
    }

    const std::uint64_t xrefstelle = stelle(pdf);
    // There are two subsections: the catalog alone under its old number, then 2 + 2n offsets from
    // infonummer on.
    std::string xref = "xref\n" + std::to_string(katalognummer) + " 1\n" +
                       zehnstellig(katalogstelle) + " 00000 n \n" + std::to_string(infonummer) +
                       " " + std::to_string(stellen.size()) + "\n";
    for (const std::uint64_t s : stellen) {
        xref += zehnstellig(s) + " 00000 n \n";
    }
    // /Prev points at the old xref, so readers still find every object the update leaves
    // untouched.
    xref += "trailer\n<< /Size " + std::to_string(baumnummer + 1) + "\n   /Root " +
            schluss->wurzel + "\n   /Info " + std::to_string(infonummer) + " 0 R\n   /Prev " +
            std::to_string(schluss->xref) + "\n";
    if (schluss->id) {
        xref += "   /ID " + *schluss->id + "\n";
    }
    xref += ">>\n" + dateischluss(xrefstelle, info.quelle);
    return schreibe(pdf, xref);
}

}  // namespace dynapdf
