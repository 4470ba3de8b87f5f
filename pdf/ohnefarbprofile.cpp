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

}  // namespace

std::optional<std::string> ohnefarbprofile(std::string_view pdf) {
    try {
        QPDF q;
        oeffnestill(q, pdf);
        q.getRoot().removeKey("/OutputIntents");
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
