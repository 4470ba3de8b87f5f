/* The floor for the same content, for bench/ratios.sh: replays the texts of a finished PDF of
 * ours (as poppler reads them back with bench/texts.py: page, x, y in points from the top left,
 * font size, UTF-8 text, one a line) through cairo, with the font file opened by FreeType
 * directly, and syncs the file. What it costs is what cairo, FreeType and zlib must spend on
 * exactly that content; what a program spends beyond it is its own. It leaves out the lines,
 * rectangles and the payment code's image, so it lies a little below the true floor of a page
 * that has them.
 *
 *     replay-floor TEXTS.tsv OUT.pdf FONTFILE    (FONTFILE: what fontconfig names for "Arial") */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <ft2build.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include FT_FREETYPE_H

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    FILE* in = fopen(argv[1], "r");
    if (!in) {
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[3], 0, &face)) {
        return 3;
    }
    cairo_font_face_t* ff = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_surface_t* s = cairo_pdf_surface_create(argv[2], 595.28, 841.89);
    cairo_t* cr = cairo_create(s);
    cairo_set_font_face(cr, ff);
    char line[65536];
    int page = 1;
    while (fgets(line, sizeof line, in)) {
        int p;
        double x, y, size;
        int n = 0;
        if (sscanf(line, "%d\t%lf\t%lf\t%lf\t%n", &p, &x, &y, &size, &n) < 4 || n == 0) {
            continue;
        }
        char* t = line + n;
        t[strcspn(t, "\n")] = 0;
        while (page < p) {
            cairo_show_page(cr);
            page++;
        }
        cairo_set_font_size(cr, size);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, t);
    }
    cairo_destroy(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    int fd = open(argv[2], O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 0;
}
