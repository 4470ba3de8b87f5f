/*
 * Helpers for printing tests: they set up a capture printer in a private CUPS, build a three-page
 * invoice with or without a broken amount, read a printer's paper and margins through Qt, and
 * check a printed PDF against the layout's recorded placements. pruefegedruckt uses the data from
 * druckerdaten to turn each placement's millimetre position into points. It then looks for the
 * nearest word with the same text on that page and collects the largest deviations.
 */
#include "tests/druck/druckauftrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>

#include "tests/support/pdfpruefung.h"
#include "tests/support/rechnungen.h"

namespace tolvek::test {

// Deletes any printer of the capture name through lpadmin -x and removes its capture file, so the
// new capture printer starts without output.
bool richtefangein(PrivatCups& cups) {
    cups.befehl({"lpadmin", "-x", fangname});
    std::filesystem::remove(cups.fangdatei(fangname));
    return cups.fangdrucker(fangname);
}

// With kaputt, item 25 gets the amount "x", which is not a number.
std::string dreiseiten(bool kaputt) {
    // 40 items fill three pages: the first two full, the totals on the third.
    Rechnung r = Rechnung::mitposten(40);
    r.nummer = "DREI-1";
    if (kaputt) {
        // Built, not assigned from the literal: GCC 12 warns -Wrestrict, wrongly, on that
        // assignment in an optimised build.
        r.posten[25].betrag = std::string(1, 'x');
    }
    return r.xml();
}

// All lengths are in points; links and oben are the offsets of the printable area from the paper's
// corner.
Druckerdaten druckerdaten(const std::string& name) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPrinterName(QString::fromStdString(name));
    Druckerdaten d;
    d.dpi = drucker.resolution();
    const QPageLayout layout = drucker.pageLayout();
    const QRectF papier = layout.fullRect(QPageLayout::Point);
    const QRectF druckbar = layout.paintRect(QPageLayout::Point);
    d.breite = papier.width();
    d.hoehe = papier.height();
    d.links = druckbar.left() - papier.left();
    d.oben = druckbar.top() - papier.top();
    d.papier = layout.pageSize().name().toStdString();
    return d;
}

Abgleich pruefegedruckt(const Aufzeichnung& erwartet, const Pdf& pdf, const Druckerdaten& d,
                        double toleranz) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPrinterName(QString::fromLatin1(fangname));
    // At 1200 dpi: 1200 / 25.4 is 47.24, rounded to 47 pixels per millimetre, and ptpx is 0.06, so
    // one layout millimetre becomes 2.82 points.
    const double pxmm = std::nearbyint(d.dpi / 25.4);
    const double ptpx = 72.0 / d.dpi;
    Abgleich a;
    for (const Platzierung& p : erwartet.platzierungen()) {
        const std::string text = utf8(p.text);
        // Only the first word is looked for, matched against the PDF's single words; a text that
        // is empty or begins with a space is skipped.
        const std::string wort = text.substr(0, text.find(' '));
        if (wort.empty()) {
            continue;
        }
        QFont schrift(QString::fromStdString(p.schriftart));
        schrift.setPointSize(p.groesse);
        // The ascent is added because p.y marks the top of the text, while the PDF words are
        // compared by their baseline.
        const int oberlaenge = QFontMetrics(schrift, &drucker).ascent();
        const double x = d.links + p.x * pxmm * ptpx;
        const double y = d.oben + (p.y * pxmm + oberlaenge) * ptpx;
        if (y > d.hoehe) {
            // The painter's origin is the printable area's corner, so a text low on the layout
            // can fall below the paper's edge; it cannot be read back.
            a.abseits.push_back(text);
            continue;
        }
        if (p.seite < 1 || p.seite > static_cast<int>(pdf.seiten.size())) {
            ADD_FAILURE() << "page " << p.seite << " missing for '" << text << "'";
            continue;
        }
        ++a.geprueft;
        const Seite& seite = pdf.seiten[static_cast<std::size_t>(p.seite - 1)];
        const Wort* naechstes = nullptr;
        // The nearest same word by horizontal plus vertical distance is chosen, so a word repeated
        // on the page matches its closest occurrence.
        double abstand = 1e9;
        for (const Wort& w : seite.woerter) {
            const double dx = std::abs(w.links - x);
            const double dy = std::abs(grundlinie(w, p.groesse) - y);
            if (w.text == wort && dx + dy < abstand) {
                abstand = dx + dy;
                naechstes = &w;
            }
        }
        if (naechstes == nullptr) {
            ADD_FAILURE() << "page " << p.seite << ": '" << text << "' not printed";
            continue;
        }
        const double dx = std::abs(naechstes->links - x);
        const double dy = std::abs(grundlinie(*naechstes, p.groesse) - y);
        // quer and hoch keep the largest deviation over all checked placements, not the deviation
        // of the last one.
        a.quer = std::max(a.quer, dx);
        a.hoch = std::max(a.hoch, dy);
        a.lagen.push_back({p, naechstes->links, grundlinie(*naechstes, p.groesse)});
        EXPECT_TRUE(dx <= toleranz && dy <= toleranz)
            << "page " << p.seite << ": '" << text << "' expected at " << x << ", baseline " << y
            << ", printed at " << naechstes->links << ", baseline "
            << grundlinie(*naechstes, p.groesse);
    }
    return a;
}

}  // namespace tolvek::test
