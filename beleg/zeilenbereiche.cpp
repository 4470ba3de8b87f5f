#include "beleg/zeilenbereiche.h"

#include "text/xmlfehler.h"
#include "text/xmlname.h"

namespace tolvek {

std::optional<Zeilenbereiche> zeilenbereiche(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        i = 3;
    } else if (!text.empty() && (text[0] == '\xFE' || text[0] == '\xFF')) {
        return std::nullopt;  // UTF-16 or UTF-32 with a byte order mark
    }
    if (text.substr(0, 4).find('\0') != std::string_view::npos) {
        return std::nullopt;  // and without one
    }
    // The pieces are parsed as UTF-8, and the rest of the document as it declares itself.
    if (const auto angabe = kodierungsangabe(text);
        angabe && angabe->klein != "utf-8" && angabe->klein != "utf8") {
        return std::nullopt;
    }
    Zeilenbereiche ergebnis;
    std::string_view zeilenname;
    bool wurzelgesehen = false;
    std::size_t tiefe = 0;
    std::size_t zeilenanfang = 0;
    bool inzeile = false;
    const auto bis = [&](std::string_view schluss) {
        const std::size_t stelle = text.find(schluss, i);
        if (stelle == std::string_view::npos) {
            return false;
        }
        i = stelle + schluss.size();
        return true;
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            if (!bis("-->")) {
                return std::nullopt;
            }
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            if (tiefe == 0 || !bis("]]>")) {
                return std::nullopt;
            }
        } else if (rest.substr(0, 2) == "<?") {
            if (!bis("?>")) {
                return std::nullopt;
            }
        } else if (rest.substr(0, 2) == "<!") {
            // A DOCTYPE, before the document element only; an internal subset ends with "]>".
            if (wurzelgesehen) {
                return std::nullopt;
            }
            const std::size_t klammer = rest.find('[');
            const std::size_t zu = rest.find('>');
            if (zu == std::string_view::npos) {
                return std::nullopt;
            }
            if (klammer != std::string_view::npos && klammer < zu) {
                if (!bis("]>")) {
                    return std::nullopt;
                }
            } else {
                i += zu + 1;
            }
        } else if (rest.substr(0, 2) == "</") {
            const std::size_t zu = rest.find('>');
            if (tiefe == 0 || zu == std::string_view::npos) {
                return std::nullopt;
            }
            --tiefe;
            i += zu + 1;
            if (inzeile && tiefe == 1) {
                ergebnis.zeilen.push_back({zeilenanfang, i});
                inzeile = false;
            }
        } else {
            std::size_t j = 1;
            while (j < rest.size() && !leerraum(rest[j]) && rest[j] != '/' && rest[j] != '>') {
                ++j;
            }
            const std::string_view name = rest.substr(1, j - 1);
            // To the tag's end, past quoted values, which may hold '>'.
            bool leer = false;
            for (;;) {
                if (j >= rest.size()) {
                    return std::nullopt;
                }
                const char c = rest[j];
                if (c == '"' || c == '\'') {
                    const std::size_t schluss = rest.find(c, j + 1);
                    if (schluss == std::string_view::npos) {
                        return std::nullopt;
                    }
                    j = schluss + 1;
                } else if (c == '>') {
                    leer = rest[j - 1] == '/';
                    break;
                } else {
                    ++j;
                }
            }
            if (name.empty()) {
                return std::nullopt;
            }
            if (tiefe == 0) {
                const std::string_view lokal = lokalname(name);
                if (wurzelgesehen || (lokal != "Invoice" && lokal != "CreditNote")) {
                    return std::nullopt;
                }
                wurzelgesehen = true;
                ergebnis.gutschrift = lokal == "CreditNote";
                zeilenname = ergebnis.gutschrift ? "cac:CreditNoteLine" : "cac:InvoiceLine";
            } else if (tiefe == 1 && name == zeilenname) {
                zeilenanfang = i;
                inzeile = !leer;
                if (leer) {
                    ergebnis.zeilen.push_back({i, i + j + 1});
                }
            }
            if (!leer) {
                ++tiefe;
            }
            i += j + 1;
        }
    }
    if (!wurzelgesehen || tiefe != 0) {
        return std::nullopt;
    }
    return ergebnis;
}

}  // namespace tolvek
