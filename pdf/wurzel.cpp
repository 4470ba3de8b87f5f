#include "pdf/wurzel.h"

namespace tolvek {

namespace {

bool leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position behind a DOCTYPE that begins at p, its internal subset and quoted texts
// included; npos when the text ends inside it.
std::size_t hinterdoctype(std::string_view xml, std::size_t p) {
    char zitat = 0;
    int klammern = 0;
    for (; p < xml.size(); ++p) {
        const char c = xml[p];
        if (zitat != 0) {
            zitat = c == zitat ? 0 : zitat;
        } else if (c == '"' || c == '\'') {
            zitat = c;
        } else if (c == '[') {
            ++klammern;
        } else if (c == ']') {
            --klammern;
        } else if (c == '>' && klammern <= 0) {
            return p + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string_view wurzelname(std::string_view xml) {
    std::size_t p = xml.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (p < xml.size()) {
        if (leer(xml[p])) {
            ++p;
            continue;
        }
        if (xml[p] != '<') {
            return {};
        }
        const std::string_view rest = xml.substr(p);
        std::size_t ende = std::string_view::npos;
        if (rest.substr(0, 2) == "<?") {
            ende = xml.find("?>", p + 2);
            ende = ende == std::string_view::npos ? ende : ende + 2;
        } else if (rest.substr(0, 4) == "<!--") {
            ende = xml.find("-->", p + 4);
            ende = ende == std::string_view::npos ? ende : ende + 3;
        } else if (rest.substr(0, 9) == "<!DOCTYPE") {
            ende = hinterdoctype(xml, p + 9);
        } else if (rest.size() > 1 && rest[1] != '!' && rest[1] != '/') {
            std::size_t n = 1;
            while (n < rest.size() && !leer(rest[n]) && rest[n] != '>' && rest[n] != '/') {
                ++n;
            }
            if (n == rest.size()) {
                return {};  // the name may go on beyond the bytes we have
            }
            std::string_view name = rest.substr(1, n - 1);
            const std::size_t doppelpunkt = name.rfind(':');
            return doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1);
        } else {
            return {};
        }
        if (ende == std::string_view::npos) {
            return {};
        }
        p = ende;
    }
    return {};
}

}  // namespace tolvek
