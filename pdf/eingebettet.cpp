#include "pdf/eingebettet.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/begrenzer.h"
#include "pdf/qpdfmeldung.h"
#include "pdf/stillerleser.h"
#include "pdf/wurzel.h"
#include "text/fehler.h"

namespace tolvek {

namespace {

const std::string kUnlesbar = "Die PDF-Datei kann nicht gelesen werden. ";
const char* const kBeschaedigt =
    "Sie ist besch\xC3\xA4"
    "digt";

// Name trees and page trees of real documents are a few levels deep; a deeper one is built to
// exhaust the stack.
constexpr int kTiefe = 64;
// Embedded files looked at; a document with more is not a hybrid invoice anyone sent.
constexpr std::size_t kHoechstensDateien = 10000;
// The bytes of a file read to see its root element: room for a long comment or DOCTYPE.
constexpr std::size_t kKopf = 64 * 1024;

// The names the hybrid formats give their XML, the preferred first.
constexpr std::array<std::string_view, 4> kNamen = {"factur-x.xml", "zugferd-invoice.xml",
                                                    "ZUGFeRD-invoice.xml", "xrechnung.xml"};
constexpr std::array<std::string_view, 4> kWurzeln = {
    "CrossIndustryInvoice", "CrossIndustryDocument", "Invoice", "CreditNote"};

bool gleich(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return klein(x) == klein(y);
           });
}

struct Datei {
    std::string name;
    QPDFObjectHandle strom;
};

// Every embedded file of the document, each stream once, in the order: name tree, /AF,
// annotations. Every indirect container is entered once, so no loop in the object graph
// turns into an endless walk.
class Sammlung {
  public:
    explicit Sammlung(QPDF& pdf) {
        QPDFObjectHandle katalog = pdf.getRoot();
        if (!katalog.isDictionary()) {
            return;
        }
        QPDFObjectHandle namen = katalog.getKey("/Names");
        if (namen.isDictionary()) {
            namensbaum(namen.getKey("/EmbeddedFiles"), 0);
        }
        QPDFObjectHandle af = katalog.getKey("/AF");
        if (af.isArray() && betrete(af)) {
            for (QPDFObjectHandle& spez : af.getArrayAsVector()) {
                dateieintrag(spez, "");
            }
        }
        seiten(katalog.getKey("/Pages"), 0);
    }

    const std::vector<Datei>& dateien() const { return dateien_; }

  private:
    // False for an indirect object entered before.
    bool betrete(QPDFObjectHandle& h) {
        return !h.isIndirect() || besucht_.insert(h.getObjGen()).second;
    }

    void namensbaum(QPDFObjectHandle knoten, int tiefe) {
        if (tiefe > kTiefe || !knoten.isDictionary() || !betrete(knoten)) {
            return;
        }
        QPDFObjectHandle namen = knoten.getKey("/Names");
        if (namen.isArray()) {
            const int n = namen.getArrayNItems();
            for (int i = 0; i + 1 < n && !voll(); i += 2) {
                QPDFObjectHandle name = namen.getArrayItem(i);
                dateieintrag(namen.getArrayItem(i + 1),
                             name.isString() ? name.getUTF8Value() : std::string());
            }
        }
        QPDFObjectHandle kinder = knoten.getKey("/Kids");
        if (kinder.isArray()) {
            const int n = kinder.getArrayNItems();
            for (int i = 0; i < n && !voll(); ++i) {
                namensbaum(kinder.getArrayItem(i), tiefe + 1);
            }
        }
    }

    void seiten(QPDFObjectHandle knoten, int tiefe) {
        if (tiefe > kTiefe || !knoten.isDictionary() || !betrete(knoten)) {
            return;
        }
        QPDFObjectHandle kinder = knoten.getKey("/Kids");
        if (kinder.isArray()) {
            const int n = kinder.getArrayNItems();
            for (int i = 0; i < n && !voll(); ++i) {
                seiten(kinder.getArrayItem(i), tiefe + 1);
            }
            return;
        }
        QPDFObjectHandle anmerkungen = knoten.getKey("/Annots");
        if (!anmerkungen.isArray() || !betrete(anmerkungen)) {
            return;
        }
        const int n = anmerkungen.getArrayNItems();
        for (int i = 0; i < n && !voll(); ++i) {
            QPDFObjectHandle a = anmerkungen.getArrayItem(i);
            if (a.isDictionary() && a.getKey("/Subtype").isNameAndEquals("/FileAttachment")) {
                dateieintrag(a.getKey("/FS"), "");
            }
        }
    }

    // A filespec dictionary with an embedded file: its name from /UF, else /F, else the key
    // it was listed under.
    void dateieintrag(QPDFObjectHandle spez, const std::string& schluessel) {
        if (!spez.isDictionary() || voll()) {
            return;
        }
        QPDFObjectHandle ef = spez.getKey("/EF");
        if (!ef.isDictionary()) {
            return;
        }
        QPDFObjectHandle strom = ef.getKey("/UF");
        if (!strom.isStream()) {
            strom = ef.getKey("/F");
        }
        if (!strom.isStream() || !stroeme_.insert(strom.getObjGen()).second) {
            return;
        }
        std::string name = schluessel;
        for (const char* key : {"/UF", "/F"}) {
            QPDFObjectHandle n = spez.getKey(key);
            if (n.isString()) {
                name = n.getUTF8Value();
                break;
            }
        }
        dateien_.push_back({name, strom});
    }

    bool voll() const { return dateien_.size() >= kHoechstensDateien; }

    std::vector<Datei> dateien_;
    std::set<QPDFObjGen> besucht_;
    std::set<QPDFObjGen> stroeme_;
};

enum class Lesung { ganz, voll, kaputt };

// The stream's decoded bytes, at most grenze of them. What qpdf warns of the document before
// stays in warnungen; what it warns of a stream stopped at grenze is ours and goes.
Lesung lies(QPDF& pdf, Qpdfwarnungen& warnungen, QPDFObjectHandle strom, std::size_t grenze,
            std::string& inhalt) {
    warnungen.nimm(pdf);
    inhalt.clear();
    Begrenzer begrenzer(inhalt, grenze);
    bool gefiltert = false;
    bool gelungen = false;
    try {
        gelungen = strom.pipeStreamData(&begrenzer, &gefiltert, 0, qpdf_dl_generalized, false);
    } catch (const std::exception&) {
        if (!begrenzer.voll()) {
            throw;
        }
    }
    if (begrenzer.voll()) {
        Qpdfwarnungen::verwirf(pdf);
        return Lesung::voll;
    }
    // Unfiltered means qpdf does not know one of its filters: the bytes are still encoded.
    return gelungen && gefiltert ? Lesung::ganz : Lesung::kaputt;
}

// The invoice's file whole, with what qpdf repaired on the way to it.
EingebetteteRechnung ganz(QPDF& pdf, Qpdfwarnungen& warnungen, const Datei& d, std::size_t grenze) {
    EingebetteteRechnung r{d.name, {}, {}};
    switch (lies(pdf, warnungen, d.strom, grenze, r.inhalt)) {
        case Lesung::ganz:
            warnungen.nimm(pdf);
            r.hinweise = warnungen.befunde();
            return r;
        case Lesung::voll:
            throw Exception("Die eingebettete Datei ist zu gro\xC3\x9F.");
        case Lesung::kaputt:
            break;
    }
    // What qpdf said while decoding this file tells why it failed.
    Qpdfwarnungen strom;
    strom.nimm(pdf);
    throw Exception(strom.mitqpdf(kUnlesbar + "Die eingebettete Rechnung ist besch\xC3\xA4"
                                              "digt"));
}

EingebetteteRechnung suche(QPDF& pdf, std::size_t grenze) {
    Qpdfwarnungen warnungen;
    const Sammlung sammlung(pdf);
    const std::vector<Datei>& dateien = sammlung.dateien();
    for (std::string_view name : kNamen) {
        for (const Datei& d : dateien) {
            if (gleich(d.name, name)) {
                return ganz(pdf, warnungen, d, grenze);
            }
        }
    }
    std::string kopf;
    for (const Datei& d : dateien) {
        if (lies(pdf, warnungen, d.strom, std::min(grenze, kKopf), kopf) == Lesung::kaputt) {
            continue;
        }
        const std::string_view wurzel = wurzelname(kopf);
        if (std::find(kWurzeln.begin(), kWurzeln.end(), wurzel) != kWurzeln.end()) {
            return ganz(pdf, warnungen, d, grenze);
        }
    }
    // Where qpdf repaired something on the way, that may be why.
    warnungen.nimm(pdf);
    throw Exception(warnungen.mitqpdf("Die PDF-Datei enth\xC3\xA4lt keine E-Rechnung"));
}

}  // namespace

EingebetteteRechnung eingebetteterechnung(std::string_view pdf, std::size_t grenze) {
    try {
        QPDF q;
        oeffnestill(q, pdf);
        return suche(q, grenze);
    } catch (const Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        const auto* qpdf = dynamic_cast<const QPDFExc*>(&e);
        const bool kennwort = qpdf != nullptr && qpdf->getErrorCode() == qpdf_e_password;
        throw Exception(mitqpdf(
            kUnlesbar + (kennwort ? "Sie ist mit einem Kennwort gesch\xC3\xBCtzt" : kBeschaedigt),
            e));
    }
}

}  // namespace tolvek
