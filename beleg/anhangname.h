#pragma once
// The name an embedded attachment is saved and embedded under. The sender chooses the file
// name in the e-invoice, so it may point anywhere ("../../.bashrc", "/etc/passwd") or carry
// bytes a file system or a terminal does not take; what comes out is one plain base name.

#include "beleg/beleg.h"
#include "text/text.h"

namespace tolvek {

// The attachment's file name (UTF-8) as a base name: only what follows its last "/" or "\",
// control characters (NUL included, and U+0080 to U+009F), the characters Windows refuses in a
// name (: * ? " < > |) as "_", leading and trailing dots and blanks left out, cut to at most
// 120 bytes at a character's end with its extension kept. When no usable name is left or none
// was given: "Anhang-" + nummer + an extension for the MIME type (".pdf", ".csv", ".png", ...,
// ".bin" for one not known).
Text sicheranhangname(const Anhang& anhang, int nummer);

// The extension of a MIME type, with its dot; ".bin" for an unknown or missing one.
Text anhangendung(const Feld& mimetyp);

}  // namespace tolvek
