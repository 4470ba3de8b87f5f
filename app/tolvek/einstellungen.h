#pragma once
// The settings file tolvek1.ini: one line, the operator name as Windows-1252 bytes followed by
// CR LF, and a second line "ohne Beiblatt" when the clerk has switched the supplementary sheet
// off (a file of the name alone, as earlier versions wrote it, keeps the sheet on). It lies in the
// folder that was current when the program started: the open dialog moves the current folder to
// each chosen e-invoice's, and the name must not follow it there.

#include <cstddef>
#include <optional>

#include "text/text.h"

namespace tolvek {

inline constexpr const char* einstellungsdatei = "tolvek1.ini";

// The largest part of the file that is read: a name is one short line, and a file of gigabytes
// without a line end must not fill the memory.
inline constexpr std::size_t kEinstellunghoechstens = 64 * 1024;

// The settings file's absolute path in the folder current now; called once at the start.
Text einstellungspfad();

// What the file holds: the name and whether the sheet is wanted.
struct Einstellung {
    Text bearbeiter;
    bool beiblatt = true;
};
inline constexpr const char* kOhneBeiblatt = "ohne Beiblatt";

// The first line of the file (up to CR, LF, Ctrl-Z, the end or kEinstellunghoechstens bytes) as
// the name, and the second line; nothing when no file of that name exists. A file that exists
// but cannot be opened or read raises EInOutError.
std::optional<Einstellung> leseeinstellungen(const Text& name = einstellungsdatei);

// Replaces the file with the one line bearbeiter + CR LF (and the line kOhneBeiblatt + CR LF
// without the sheet). The new content goes to a temporary
// file beside it that is then renamed over the old one, so a failed write leaves the old file
// whole. Returns false on any failure.
bool schreibeeinstellung(const Text& bearbeiter, const Text& name = einstellungsdatei,
                         bool beiblatt = true);

}  // namespace tolvek
