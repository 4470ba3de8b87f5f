#pragma once
// A font file's face opened with FreeType and handed to cairo as it is. cairo would otherwise
// open the file again from fontconfig's pattern, and share the face, and with it the lock on
// its glyph cache, between every thread that draws with the family.

#include <fontconfig/fontconfig.h>

#include "platform/dynapdf/zeiger.h"

namespace dynapdf {

// The face the pattern names (its file and face index), when the file is a regular file that
// holds that face; null otherwise. Never blocks on a FIFO. The face is the caller's alone:
// two calls give two faces that share nothing.
Schrift oeffnegesicht(const FcPattern* muster);

}  // namespace dynapdf
