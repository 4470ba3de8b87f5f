/*
 * Walks the first bytes of an XML text past a byte order mark, white space and markup that
 * markupart calls an instruction, a comment or a DOCTYPE. It returns the local name of the first
 * start tag; any other byte or markup gives an empty name.
 */
#include "pdf/wurzel.h"

#include "text/markup.h"
#include "text/xmlname.h"

namespace tolvek {

std::string_view wurzelname(std::string_view xml) {
    std::size_t p = xml.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (p < xml.size()) {
        if (leerraum(xml[p])) {
            ++p;
            continue;
        }
        if (xml[p] != '<') {
            return {};
        }
        const Markup m = markupart(xml, p);
        if (m == Markup::starttag) {
            const std::size_t n = namensende(xml, p + 1);
            if (n == xml.size()) {
                return {};  // the name may go on beyond the bytes we have
            }
            const std::string_view name = xml.substr(p + 1, n - p - 1);
            // The last colon splits off the prefix: "a:b" gives "b".
            const std::size_t doppelpunkt = name.rfind(':');
            return doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1);
        }
        if (m != Markup::anweisung && m != Markup::kommentar && m != Markup::doctype) {
            return {};
        }
        p = markupende(xml, p, m);
    }
    return {};
}

}  // namespace tolvek
