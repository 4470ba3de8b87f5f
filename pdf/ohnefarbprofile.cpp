#include "pdf/ohnefarbprofile.h"

#include <exception>
#include <memory>
#include <set>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "pdf/qpdfmeldung.h"
#include "pdf/stillerleser.h"

namespace tolvek {

namespace {

// [/ICCBased stream] as the device space of the stream's /N components.
bool ersetzeprofil(QPDFObjectHandle& farbraum) {
    if (!farbraum.isArray() || farbraum.getArrayNItems() != 2) {
        return false;
    }
    QPDFObjectHandle art = farbraum.getArrayItem(0);
    if (!art.isNameAndEquals("/ICCBased")) {
        return false;
    }
    QPDFObjectHandle strom = farbraum.getArrayItem(1);
    long long n = 3;
    if (strom.isStream() && strom.getDict().getKey("/N").isInteger()) {
        n = strom.getDict().getKey("/N").getIntValue();
    }
    const char* geraet = n == 1 ? "/DeviceGray" : n == 4 ? "/DeviceCMYK" : "/DeviceRGB";
    farbraum.setArrayItem(0, QPDFObjectHandle::newName(geraet));
    farbraum.eraseItem(1);
    return true;
}

// The files a hybrid PDF carries are not part of its pages, and the e-invoice among them may be
// nearly the whole file: the copy leaves them out, so it costs the pages alone. The places on
// a page that list them (its associated files, file attachment annotations) lose them, and the
// walk empties a stream that calls itself an embedded file wherever else a page refers to it.
void ohnedateien(QPDFObjectHandle& seite) {
    seite.removeKey("/AF");
    QPDFObjectHandle anmerkungen = seite.getKey("/Annots");
    if (!anmerkungen.isArray()) {
        return;
    }
    for (int i = 0; i < anmerkungen.getArrayNItems(); ++i) {
        QPDFObjectHandle a = anmerkungen.getArrayItem(i);
        if (a.isDictionary() && a.getKey("/Subtype").isNameAndEquals("/FileAttachment")) {
            a.removeKey("/FS");
        }
    }
}

bool isteingebettetedatei(QPDFObjectHandle& objekt) {
    return objekt.isStream() && objekt.getDict().getKey("/Type").isNameAndEquals("/EmbeddedFile");
}

// What a page's text can depend on, walked once: its resources, contents, annotations with
// their appearances, and whatever those refer to, as qpdf follows them when it copies the page:
// everything but other pages. Every colour space met on the way, in an array, a dictionary or
// one inside another, becomes its device space.
class Seitenweg {
  public:
    void besuche(QPDFObjectHandle objekt, int tiefe = 0) {
        if (tiefe > kTiefe) {
            zutief_ = true;
            return;
        }
        // Another page is walked on its own, from the start.
        if ((tiefe > 0 && objekt.isPageObject()) || !merke(objekt)) {
            return;
        }
        if (objekt.isArray()) {
            if (ersetzeprofil(objekt)) {
                return;
            }
            for (int i = 0; i < objekt.getArrayNItems(); ++i) {
                QPDFObjectHandle teil = objekt.getArrayItem(i);
                if (!ersetzeprofil(teil)) {
                    besuche(teil, tiefe + 1);
                }
            }
        } else if (isteingebettetedatei(objekt)) {
            objekt.replaceStreamData("", QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        } else if (objekt.isDictionary() || objekt.isStream()) {
            QPDFObjectHandle dict = objekt.isStream() ? objekt.getDict() : objekt;
            for (const auto& schluessel : dict.getKeys()) {
                QPDFObjectHandle wert = dict.getKey(schluessel);
                if (!ersetzeprofil(wert)) {
                    besuche(wert, tiefe + 1);
                }
            }
        }
    }

    // Whether something refers deeper than any page does. qpdf copies a page by following its
    // references recursively, so such a page would exhaust the stack: it is not copied.
    bool zutief() const { return zutief_; }

  private:
    static constexpr int kTiefe = 256;

    // False for an indirect object already met.
    bool merke(const QPDFObjectHandle& objekt) {
        return !objekt.isIndirect() || gesehen_.insert(objekt.getObjGen()).second;
    }

    std::set<QPDFObjGen> gesehen_;
    bool zutief_ = false;
};

constexpr const char* kErbteil[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};
// Deeper page trees than this are no document's: a PDF built to loop stops here.
constexpr int kBaumtiefe = 64;

// What a page takes from the page tree above it, set on the page itself.
void erbe(QPDFObjectHandle& seite) {
    for (const char* schluessel : kErbteil) {
        if (seite.hasKey(schluessel)) {
            continue;
        }
        QPDFObjectHandle knoten = seite.getKey("/Parent");
        for (int tiefe = 0; knoten.isDictionary() && tiefe < kBaumtiefe; ++tiefe) {
            if (knoten.hasKey(schluessel)) {
                QPDFObjectHandle wert = knoten.getKey(schluessel);
                seite.replaceKey(schluessel, wert.isIndirect() ? wert : wert.shallowCopy());
                break;
            }
            knoten = knoten.getKey("/Parent");
        }
    }
}

// Once every page holds what it inherits, the page tree above it gives nothing more. Left
// there, it would make qpdf push it down again when a page is copied, numbering a new object
// for it, which makes qpdf read every object of the document first.
void ohneerbe(QPDFObjectHandle seite) {
    QPDFObjectHandle knoten = seite.getKey("/Parent");
    for (int tiefe = 0; knoten.isDictionary() && tiefe < kBaumtiefe; ++tiefe) {
        for (const char* schluessel : kErbteil) {
            knoten.removeKey(schluessel);
        }
        knoten = knoten.getKey("/Parent");
    }
}

}  // namespace

std::optional<std::string> ohnefarbprofile(std::string_view pdf) {
    try {
        // What qpdf repairs is left unread here: the e-invoice's reading of the same bytes
        // tells the clerk, and this copy only spares poppler its colour management.
        QPDF q;
        oeffnestill(q, pdf);
        Seitenweg weg;
        const std::vector<QPDFObjectHandle> seiten = q.getAllPages();
        for (QPDFObjectHandle seite : seiten) {
            ohnedateien(seite);
            erbe(seite);
            weg.besuche(seite);
        }
        if (weg.zutief()) {
            return std::nullopt;
        }
        for (const QPDFObjectHandle& seite : seiten) {
            ohneerbe(seite);
        }
        // The pages alone go into a new document: writing the whole one would read every
        // object of it, and its structure tree, metadata and output intents may be most of
        // them.
        QPDF kopie;
        fange(kopie);
        kopie.emptyPDF();
        QPDFPageDocumentHelper neueseiten(kopie);
        for (const QPDFObjectHandle& seite : seiten) {
            neueseiten.addPage(QPDFPageObjectHelper(seite), false);
        }
        QPDFWriter w(kopie);
        w.setOutputMemory();
        w.setCompressStreams(false);
        w.setStreamDataMode(qpdf_s_preserve);
        w.write();
        const std::unique_ptr<Buffer> puffer(w.getBuffer());
        return std::string(reinterpret_cast<const char*>(puffer->getBuffer()), puffer->getSize());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tolvek
