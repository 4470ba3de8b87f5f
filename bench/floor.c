/* The floor: the least a program can do that writes one A4 page of 60 short texts in the
 * invoice's font through cairo and FreeType, and leaves the file safely on the disk (written
 * under a temporary name, flushed to the disk, renamed), as a single invoice page needs.
 * Whole-process timings of tolvek-render are set against this program. It opens the font file
 * directly: no fontconfig start-up, which a program that keeps fontconfig's answer in a cache
 * does not pay either.
 *
 *     floor FONTFILE [output.pdf]    (default floor.pdf) */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static cairo_status_t schreibe(void* ziel, const unsigned char* daten, unsigned int laenge) {
    const int fd = *(const int*)ziel;
    while (laenge > 0) {
        const ssize_t n = write(fd, daten, laenge);
        if (n <= 0) {
            return CAIRO_STATUS_WRITE_ERROR;
        }
        daten += n;
        laenge -= (unsigned int)n;
    }
    return CAIRO_STATUS_SUCCESS;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: floor FONTFILE [output.pdf]\n", stderr);
        return 2;
    }
    const char* ziel = argc > 2 ? argv[2] : "floor.pdf";
    FT_Library freetype;
    FT_Face gesicht;
    if (FT_Init_FreeType(&freetype) != 0 || FT_New_Face(freetype, argv[1], 0, &gesicht) != 0) {
        fprintf(stderr, "floor: cannot open font %s\n", argv[1]);
        return 1;
    }
    cairo_font_face_t* schrift = cairo_ft_font_face_create_for_ft_face(gesicht, 0);

    char temp[4096];
    snprintf(temp, sizeof temp, "%s.~floor", ziel);
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        fprintf(stderr, "floor: cannot write %s\n", temp);
        return 1;
    }
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(schreibe, &fd, 595.0, 842.0);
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
    int gut = cairo_surface_status(flaeche) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(flaeche);
    cairo_font_face_destroy(schrift);
    FT_Done_Face(gesicht);
    FT_Done_FreeType(freetype);
    gut = gut && fsync(fd) == 0;
    gut = close(fd) == 0 && gut;
    gut = gut && rename(temp, ziel) == 0;
    if (!gut) {
        unlink(temp);
        fprintf(stderr, "floor: cannot write %s\n", ziel);
        return 1;
    }
    return 0;
}
