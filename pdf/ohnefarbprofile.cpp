#include "pdf/ohnefarbprofile.h"

#include <exception>
#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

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
// nearly the whole file: the copy leaves them out, so it costs the pages alone. Their places
// (the name tree, the associated files of the document and of each page, file attachment
// annotations) lose them, and a stream that calls itself an embedded file is emptied, wherever
// else it is referred to.
void ohnedateien(QPDF& q) {
    QPDFObjectHandle wurzel = q.getRoot();
    wurzel.removeKey("/AF");
    QPDFObjectHandle namen = wurzel.getKey("/Names");
    if (namen.isDictionary()) {
        namen.removeKey("/EmbeddedFiles");
    }
    for (QPDFObjectHandle seite : q.getAllPages()) {
        seite.removeKey("/AF");
        QPDFObjectHandle anmerkungen = seite.getKey("/Annots");
        if (!anmerkungen.isArray()) {
            continue;
        }
        for (int i = 0; i < anmerkungen.getArrayNItems(); ++i) {
            QPDFObjectHandle a = anmerkungen.getArrayItem(i);
            if (a.isDictionary() && a.getKey("/Subtype").isNameAndEquals("/FileAttachment")) {
                a.removeKey("/FS");
            }
        }
    }
}

bool isteingebettetedatei(QPDFObjectHandle& objekt) {
    return objekt.isStream() && objekt.getDict().getKey("/Type").isNameAndEquals("/EmbeddedFile");
}

}  // namespace

std::optional<std::string> ohnefarbprofile(std::string_view pdf) {
    try {
        QPDF q;
        oeffnestill(q, pdf);
        q.getRoot().removeKey("/OutputIntents");
        ohnedateien(q);
        // Every object once: colour spaces stand in resources, in other colour spaces and
        // in images, directly or by reference.
        for (QPDFObjectHandle objekt : q.getAllObjects()) {
            if (objekt.isArray()) {
                if (ersetzeprofil(objekt)) {
                    continue;
                }
                for (int i = 0; i < objekt.getArrayNItems(); ++i) {
                    QPDFObjectHandle teil = objekt.getArrayItem(i);
                    ersetzeprofil(teil);
                }
            } else if (isteingebettetedatei(objekt)) {
                objekt.replaceStreamData("", QPDFObjectHandle::newNull(),
                                         QPDFObjectHandle::newNull());
            } else if (objekt.isDictionary() || objekt.isStream()) {
                QPDFObjectHandle dict = objekt.isStream() ? objekt.getDict() : objekt;
                for (const auto& schluessel : dict.getKeys()) {
                    QPDFObjectHandle wert = dict.getKey(schluessel);
                    ersetzeprofil(wert);
                    if (wert.isDictionary() && !wert.isIndirect()) {
                        for (const auto& innen : wert.getKeys()) {
                            QPDFObjectHandle w = wert.getKey(innen);
                            ersetzeprofil(w);
                        }
                    }
                }
            }
        }
        QPDFWriter w(q);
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
