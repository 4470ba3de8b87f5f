// The supporting documents: references, links, and files carried in the invoice itself.
#include <string>
#include <utility>

#include "beleg/base64.h"
#include "beleg/lesen.h"

namespace tolvek::lesen {

namespace {

// Only the first embedded object is taken; later ones are skipped. When its base64 does not
// decode, inhalt stays empty while eingebettet is still true. A finding then names the file by its
// filename, or by the document's ID when the filename is missing or empty.
void anlage(const Lauf& l, Anhang& a, pugi::xml_node knoten) {
    for (const pugi::xml_node k : knoten.children()) {
        if (ist(k, "cbc:EmbeddedDocumentBinaryObject")) {
            if (a.eingebettet) {
                continue;
            }
            a.eingebettet = true;
            a.mime = attribut(k, "mimeCode");
            a.dateiname = attribut(k, "filename");
            a.inhalt = ausbase64(text(k));
            if (!a.inhalt) {
                const std::string& name =
                    a.dateiname && !a.dateiname->empty() ? *a.dateiname : a.kennung;
                l.hinweis("ANHANG", "Der Anhang '" + kurz(name) +
                                        "' ist besch\xC3\xA4"
                                        "digt und l\xC3\xA4sst sich nicht "
                                        "\xC3\xB6"
                                        "ffnen.");
            }
        } else if (ist(k, "cac:ExternalReference")) {
            // The first URI found is kept.
            if (!a.uri) {
                a.uri = kindtext(k, "cbc:URI");
            }
        }
    }
}

}  // namespace

bool anhaenge(Lauf& l, pugi::xml_node k) {
    if (!ist(k, "cac:AdditionalDocumentReference")) {
        return false;
    }
    Anhang a;
    Feld kennung;
    pugi::xml_node anlageknoten;
    for (const pugi::xml_node c : k.children()) {
        if (ist(c, "cbc:ID")) {
            erstes(kennung, c);
        } else if (ist(c, "cbc:DocumentTypeCode")) {
            erstes(a.typcode, c);
        } else if (ist(c, "cbc:DocumentDescription")) {
            erstes(a.beschreibung, c);
        } else if (ist(c, "cac:Attachment")) {
            erstes(anlageknoten, c);
        }
    }
    // A missing ID becomes an empty text. It must be set before anlage runs, because a decoding
    // finding may name the attachment by it.
    a.kennung = kennung.value_or("");
    if (anlageknoten) {
        anlage(l, a, anlageknoten);
    }
    // A CreditNote has no ProjectReference; it names the project as a document of type 50.
    if (l.beleg.gutschrift && a.typcode == "50" && !l.beleg.projekt) {
        l.beleg.projekt = a.kennung;
    }
    // Every reference is appended, in document order, even one whose file did not decode.
    l.beleg.anhaenge.push_back(std::move(a));
    return true;
}

}  // namespace tolvek::lesen
