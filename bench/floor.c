/* The floor: the least a program can do that writes one A4 page of 60 short texts in "Arial"
 * through cairo and fontconfig, as a single invoice page needs. Whole-process timings of
 * tolvek-render are set against this program.
 *
 *     floor [output.pdf]    (default floor.pdf) */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <stdio.h>

int main(int argc, char** argv) {
    const char* ziel = argc > 1 ? argv[1] : "floor.pdf";
    FcPattern* muster = FcPatternCreate();
    FcPatternAddString(muster, FC_FAMILY, (const FcChar8*)"Arial");
    FcPatternAddInteger(muster, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(muster, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(NULL, muster, FcMatchPattern);
    FcDefaultSubstitute(muster);
    FcResult ergebnis = FcResultNoMatch;
    FcPattern* treffer = FcFontMatch(NULL, muster, &ergebnis);
    FcPatternDestroy(muster);
    if (treffer == NULL || ergebnis != FcResultMatch) {
        fputs("floor: no font\n", stderr);
        return 1;
    }
    cairo_font_face_t* schrift = cairo_ft_font_face_create_for_pattern(treffer);
    FcPatternDestroy(treffer);

    cairo_surface_t* flaeche = cairo_pdf_surface_create(ziel, 595.0, 842.0);
    cairo_t* cr = cairo_create(flaeche);
    cairo_set_font_face(cr, schrift);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < 60; ++i) {
        char text[32];
        snprintf(text, sizeof text, "Zeile %d: 1.234,56 EUR", i + 1);
        cairo_set_font_size(cr, i % 10 == 0 ? 12.0 : 9.0);
        cairo_move_to(cr, 60.0 + (i % 2) * 250.0, 60.0 + (i / 2) * 24.0);
        cairo_show_text(cr, text);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(flaeche);
    const int gut = cairo_surface_status(flaeche) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(flaeche);
    cairo_font_face_destroy(schrift);
    if (!gut) {
        fprintf(stderr, "floor: cannot write %s\n", ziel);
        return 1;
    }
    return 0;
}
