/*
 * Converts Qt strings to Windows-1252 bytes, any unmappable character as '?', and Windows-1252
 * byte text back to QString.
 */
#include "app/tolvek/zeichensatz.h"

#include <optional>

#include "text/clear.h"

namespace tolvek {

Text utf16tocp1252(const QString& s) {
    Text bytes;
    bytes.reserve(static_cast<std::size_t>(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        bytes += cp1252byte(c).value_or('?');
        // A surrogate pair's low half is skipped, so the pair adds one byte only.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
        }
    }
    return bytes;
}

QString cp1252toqstring(const Text& s) {
    return QString::fromStdU16String(cp1252toutf16(s));
}

}  // namespace tolvek
