#include "zahlcode/qrcode.h"

#include <dlfcn.h>
#include <qrencode.h>

#include <cerrno>
#include <memory>

#include "text/fehler.h"

namespace tolvek {

namespace {

// libqrencode's two functions, looked up when the first code is made: most runs make none (a
// credit note, a letter without its sheet), and loading the library at every start cost such a
// run more than the code costs one that draws it. It stays loaded until the program ends.
struct Qrencode {
    decltype(&QRcode_encodeData) kodiere = nullptr;
    decltype(&QRcode_free) loesche = nullptr;
};

const Qrencode& qrencode() {
    static const Qrencode bibliothek = [] {
        Qrencode b;
        if (void* modul = dlopen(TOLVEK_QRENCODE, RTLD_LAZY | RTLD_LOCAL)) {
            b.kodiere =
                reinterpret_cast<decltype(&QRcode_encodeData)>(dlsym(modul, "QRcode_encodeData"));
            b.loesche = reinterpret_cast<decltype(&QRcode_free)>(dlsym(modul, "QRcode_free"));
        }
        return b;
    }();
    return bibliothek;
}

struct CodeLoeschen {
    void operator()(QRcode* c) const { qrencode().loesche(c); }
};

}  // namespace

Qrcode qrcode(std::string_view daten) {
    const Qrencode& bibliothek = qrencode();
    if (bibliothek.kodiere == nullptr || bibliothek.loesche == nullptr) {
        throw Exception("Der QR-Code kann nicht erzeugt werden: " TOLVEK_QRENCODE " fehlt.");
    }
    errno = 0;
    const std::unique_ptr<QRcode, CodeLoeschen> code(
        bibliothek.kodiere(static_cast<int>(daten.size()),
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
