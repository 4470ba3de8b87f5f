#include "platform/dynapdf/gesicht.h"

#include <cairo-ft.h>
#include <sys/stat.h>

#include <mutex>

namespace dynapdf {

namespace {

// One FreeType library for the process, never released: cairo may hold a face until it drops
// its last cached font, long after whoever asked for it is gone. Opening and closing faces of
// one library must not overlap, so both take the lock.
struct Freetype {
    std::mutex schutz;
    FT_Library bibliothek = nullptr;
    bool bereit = FT_Init_FreeType(&bibliothek) == 0;
};

Freetype& freetype() {
    static Freetype* einzig = new Freetype;  // see above: outlives every face
    return *einzig;
}

void schliessegesicht(void* gesicht) {
    Freetype& ft = freetype();
    const std::lock_guard<std::mutex> sperre(ft.schutz);
    FT_Done_Face(static_cast<FT_Face>(gesicht));
}

const cairo_user_data_key_t kGesichtschluessel{};

}  // namespace

Schrift oeffnegesicht(const FcPattern* muster) {
    FcChar8* datei = nullptr;
    int index = 0;
    if (muster == nullptr || FcPatternGetString(muster, FC_FILE, 0, &datei) != FcResultMatch) {
        return nullptr;
    }
    if (FcPatternGetInteger(muster, FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    const char* pfad = reinterpret_cast<const char*>(datei);
    // Reading a FIFO would wait for a writer that never comes.
    struct stat st {};
    if (index < 0 || ::stat(pfad, &st) != 0 || !S_ISREG(st.st_mode)) {
        return nullptr;
    }
    Freetype& ft = freetype();
    FT_Face gesicht = nullptr;
    {
        const std::lock_guard<std::mutex> sperre(ft.schutz);
        if (!ft.bereit || FT_New_Face(ft.bibliothek, pfad, index, &gesicht) != 0) {
            return nullptr;
        }
        if (gesicht->num_glyphs <= 0) {
            FT_Done_Face(gesicht);
            return nullptr;
        }
    }
    Schrift schrift(cairo_ft_font_face_create_for_ft_face(gesicht, 0));
    if (cairo_font_face_status(schrift.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(schrift.get(), &kGesichtschluessel, gesicht,
                                      &schliessegesicht) != CAIRO_STATUS_SUCCESS) {
        schliessegesicht(gesicht);
        return nullptr;
    }
    FcBool fett = FcFalse;
    if (FcPatternGetBool(muster, FC_EMBOLDEN, 0, &fett) == FcResultMatch && fett) {
        cairo_ft_font_face_set_synthesize(schrift.get(), CAIRO_FT_SYNTHESIZE_BOLD);
    }
    return schrift;
}

}  // namespace dynapdf
