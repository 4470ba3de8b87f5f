#include "zahlcode/qrcode.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>

#include "text/fehler.h"

namespace tolvek {

namespace {

struct CodeLoeschen {
    void operator()(QRcode* c) const { QRcode_free(c); }
};

}  // namespace

Qrcode qrcode(std::string_view daten) {
    const std::unique_ptr<QRcode, CodeLoeschen> code(
        QRcode_encodeData(static_cast<int>(daten.size()),
                          reinterpret_cast<const unsigned char*>(daten.data()), 0, QR_ECLEVEL_M));
    if (!code) {
        throw Exception(errno == ERANGE ? "Die Daten passen in keinen QR-Code."
                                        : "Der QR-Code kann nicht erzeugt werden.");
    }
    Qrcode q;
    q.breite = code->width;
    const auto anzahl =
        static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    q.dunkel.resize(anzahl);
    // The lowest bit of each module byte says dark; the others describe its role in the code.
    for (std::size_t i = 0; i < anzahl; ++i) {
        q.dunkel[i] = code->data[i] & 1U;
    }
    return q;
}

}  // namespace tolvek
