#include "pdf/qpdfmeldung.h"

#include <memory>
#include <string_view>
#include <utility>

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFLogger.hh>

namespace tolvek {

namespace {

// Warnings worded in a finding or a message; a damaged file gives dozens, whose first few
// tell what is wrong.
constexpr std::size_t kAngaben = 3;
// The bytes kept of one of qpdf's texts: a message quoting a long run of the document's bytes
// must not fill the sheet.
constexpr std::size_t kLaenge = 200;

// qpdf's text as the clerk's message can hold it: printable ASCII (qpdf's own words are), every
// other byte (a byte of the document qpdf quotes) as "?", so it is valid UTF-8 and splits no
// line.
std::string lesbar(std::string_view text) {
    std::string aus;
    for (const char c : text.substr(0, kLaenge)) {
        aus += c >= 0x20 && c <= 0x7E ? c : '?';
    }
    if (text.size() > kLaenge) {
        aus += "\xE2\x80\xA6";
    }
    return aus;
}

// The places in the document qpdf names in its own words, in ours.
constexpr std::pair<std::string_view, std::string_view> kTeile[] = {
    {"object stream ", "Objektstrom "},
    {"object ", "Objekt "},
    {"xref table", "Querverweistabelle"},
    {"xref stream", "Querverweisstrom"},
    {"trailer", "Trailer"},
};

// Where qpdf found it: "Objekt 12 0"; a place we have no word for, in qpdf's words quoted.
std::string teil(std::string_view objekt) {
    for (const auto& [englisch, deutsch] : kTeile) {
        if (objekt.substr(0, englisch.size()) == englisch) {
            return std::string(deutsch) + lesbar(objekt.substr(englisch.size()));
        }
    }
    return "\xE2\x80\x9E" + lesbar(objekt) + "\xE2\x80\x9C";
}

// One error or warning: "Objekt 12 0, Byte 3456: „message“", with what qpdf names of it, its
// message in quotes, as qpdf's own messages hold semicolons too.
std::string angabe(const std::exception& fehler) {
    const auto* qpdf = dynamic_cast<const QPDFExc*>(&fehler);
    const std::string_view meldung =
        qpdf != nullptr ? std::string_view(qpdf->getMessageDetail()) : fehler.what();
    std::string aus;
    if (qpdf != nullptr && !qpdf->getObject().empty()) {
        aus = teil(qpdf->getObject());
    }
    // qpdf itself names no offset 0: it stands for none.
    if (qpdf != nullptr && qpdf->getFilePosition() > 0) {
        aus += (aus.empty() ? "Byte " : ", Byte ") + std::to_string(qpdf->getFilePosition());
    }
    if (meldung.empty()) {
        return aus;
    }
    return (aus.empty() ? "" : aus + ": ") + "\xE2\x80\x9E" + lesbar(meldung) + "\xE2\x80\x9C";
}

std::string satzmit(const std::string& satz, const std::string& angaben) {
    return angaben.empty() ? satz + "." : satz + " (qpdf: " + angaben + ").";
}

}  // namespace

std::string mitqpdf(const std::string& satz, const std::exception& fehler) {
    return satzmit(satz, angabe(fehler));
}

void fange(QPDF& q) {
    const std::shared_ptr<QPDFLogger> protokoll = QPDFLogger::create();
    protokoll->setInfo(protokoll->discard());
    protokoll->setWarn(protokoll->discard());
    protokoll->setError(protokoll->discard());
    q.setLogger(protokoll);
    // Suppressed, qpdf still keeps each warning for getWarnings.
    q.setSuppressWarnings(true);
}

void Qpdfwarnungen::nimm(QPDF& q) {
    for (const QPDFExc& w : q.getWarnings()) {
        if (angaben_.size() < kAngaben) {
            angaben_.push_back(angabe(w));
        }
        ++anzahl_;
    }
}

void Qpdfwarnungen::verwirf(QPDF& q) {
    q.getWarnings();
}

std::string Qpdfwarnungen::mitqpdf(const std::string& satz) const {
    std::string angaben;
    for (const std::string& a : angaben_) {
        angaben += (angaben.empty() ? "" : "; ") + a;
    }
    if (anzahl_ > angaben_.size()) {
        angaben += "; und " + std::to_string(anzahl_ - angaben_.size()) + " weitere";
    }
    return satzmit(satz, angaben);
}

Befunde Qpdfwarnungen::befunde() const {
    if (leer()) {
        return {};
    }
    return {{"PDF", mitqpdf("Die PDF-Datei ist fehlerhaft und wurde beim Lesen ausgebessert")}};
}

}  // namespace tolvek
