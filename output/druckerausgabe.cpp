#include "output/druckerausgabe.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QPrinterInfo>
#include <QRect>
#include <QString>

#include "output/cupsannahme.h"
#include "text/clear.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

QString alsqstring(const Text& text) {
    const std::u16string utf16 = cp1252toutf16(text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

}  // namespace

DruckerAusgabe::DruckerAusgabe(QPrinter& drucker) : drucker_(drucker) {}

DruckerAusgabe::~DruckerAusgabe() {
    verwerfen();
}

int32_t DruckerAusgabe::pixelpromm(int dpi) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(dpi) / 25.4));
}

DruckerAusgabe::Druckseite& DruckerAusgabe::aktuelleseite() {
    if (seiten_.empty()) {
        seiten_.emplace_back();
    }
    return seiten_.back();
}

void DruckerAusgabe::platziere(int32_t x, int32_t y, const Text& text, const Text& schriftart,
                               int32_t schriftgroesse) {
    Druckseite& seite = aktuelleseite();
    seite.texte.push_back(
        Platzierung{static_cast<int32_t>(seiten_.size()), x, y, text, schriftart, schriftgroesse});
}

void DruckerAusgabe::fuelle(double x, double y, double breite, double hoehe) {
    Druckseite& seite = aktuelleseite();
    seite.flaechen.push_back(Fuellung{static_cast<int32_t>(seiten_.size()), x, y, breite, hoehe});
}

void DruckerAusgabe::haengean(const Dateianhang& /*anhang*/) {}

void DruckerAusgabe::neueseite() {
    if (!seiten_.empty()) {
        seiten_.emplace_back();
    }
}

void DruckerAusgabe::zeichne(const Platzierung& p) {
    // Worked out anew for every placement, across and down separately.
    const int32_t quer = pixelpromm(drucker_.logicalDpiX());
    const int32_t hoch = pixelpromm(drucker_.logicalDpiY());
    QFont schrift(alsqstring(p.schriftart));
    schrift.setPointSize(p.groesse);
    canvas_.setFont(schrift);
    // The position is the top-left corner of the text's cell; Qt draws at the baseline.
    const QPoint grundlinie(static_cast<int>(p.x * quer),
                            static_cast<int>(p.y * hoch) + canvas_.fontMetrics().ascent());
    canvas_.drawText(grundlinie, alsqstring(p.text));
}

void DruckerAusgabe::zeichne(const Fuellung& f) {
    // Edges at whole device pixels, each worked out from the millimetre position itself, so
    // rectangles that touch on paper touch in pixels too and no hairline gap shows between
    // neighbouring modules of a code.
    const double quer = pixelpromm(drucker_.logicalDpiX());
    const double hoch = pixelpromm(drucker_.logicalDpiY());
    const auto pixel = [](double wert) { return static_cast<int>(std::lround(wert)); };
    const int links = pixel(f.x * quer);
    const int oben = pixel(f.y * hoch);
    const int rechts = pixel((f.x + f.breite) * quer);
    const int unten = pixel((f.y + f.hoehe) * hoch);
    canvas_.fillRect(QRect(links, oben, rechts - links, unten - oben), Qt::black);
}

Text DruckerAusgabe::abschliessen(const Text& /*pdfpfad*/) {
    if (seiten_.empty()) {
        return Text();
    }
    pruefedrucker();
    if (!canvas_.begin(&drucker_)) {
        throw Exception("Der Druckauftrag konnte nicht begonnen werden: " +
                        drucker_.printerName().toStdString());
    }
    for (std::size_t i = 0; i < seiten_.size(); ++i) {
        if (i > 0) {
            drucker_.newPage();
        }
        for (const Fuellung& f : seiten_[i].flaechen) {
            zeichne(f);
        }
        for (const Platzierung& p : seiten_[i].texte) {
            zeichne(p);
        }
    }
    canvas_.end();
    seiten_.clear();
    return Text();
}

void DruckerAusgabe::pruefedrucker() const {
    if (drucker_.outputFormat() != QPrinter::NativeFormat) {
        return;
    }
    // Qt hands the job to the print system only when the painter ends and reports nothing
    // back, so a queue that went away or was stopped since it was chosen would swallow the job
    // without a word. Asked now, the run fails instead and nothing is sent.
    const QPrinterInfo info = QPrinterInfo::printerInfo(drucker_.printerName());
    const std::string name = drucker_.printerName().toStdString();
    if (info.isNull()) {
        throw Exception("Der Drucker \"" + name + "\" ist nicht mehr vorhanden");
    }
    if (info.state() == QPrinter::Error) {
        throw Exception("Der Drucker \"" + name + "\" ist angehalten und nimmt keinen Auftrag an");
    }
    if (nimmtauftraegean(name) == false) {
        throw Exception("Der Drucker \"" + name + "\" weist Druckaufträge ab");
    }
}

void DruckerAusgabe::verwerfen() noexcept {
    seiten_.clear();
    if (canvas_.isActive()) {
        drucker_.abort();
        canvas_.end();
    }
}

}  // namespace tolvek
