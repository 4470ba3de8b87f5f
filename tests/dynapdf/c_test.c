/* dynapdf.dll from C: the header compiles as C11 and a whole document can be written, with a
 * filled rectangle and an embedded file, naming the file it was made from. Exits non-zero when a
 * check failed. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/dynapdf/dynapdf.h"

static int fehler;

#define PRUEFE(bedingung)                                                           \
    do {                                                                            \
        if (!(bedingung)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #bedingung); \
            ++fehler;                                                               \
        }                                                                           \
    } while (0)

/* Whether the bytes hold text (the file's streams hold NUL bytes, so no strstr). */
static int enthaelt(const char* bytes, size_t laenge, const char* text) {
    const size_t n = strlen(text);
    size_t i;
    for (i = 0; i + n <= laenge; ++i) {
        if (memcmp(bytes + i, text, n) == 0) {
            return 1;
        }
    }
    return 0;
}

int main(void) {
    char ordner[] = "dynapdf-c-XXXXXX";
    char datei[64];
    static char inhalt[1 << 20];
    size_t gelesen = 0;
    const char quelle[] = "/" DYNAPDF_INFO_SOURCENAME " (rechnung.xml)";
    const char16_t csvname[] = u"Stunden M\u00e4rz.csv";
    const char16_t csvtyp[] = u"text/csv";
    const char16_t csvtext[] = u"Stundenzettel";
    const char csv[] = "Tag;Stunden\r\n1;8\r\n";
    const uint8_t zellen[] = {1, 0, 0, 1};
    FILE* f;
    dynapdf_instance* pdf;
    const char16_t arial[] = u"Arial";
    const char16_t text[] = u"M\u00fcller \u20ac";

    if (mkdtemp(ordner) == NULL) {
        perror("mkdtemp");
        return 1;
    }
    snprintf(datei, sizeof datei, "%s/Beleg.pdf", ordner);

    pdf = pdfNewPDF();
    PRUEFE(pdf != NULL);
    PRUEFE(pdfHaveOpenDoc(pdf) == 0);
    PRUEFE(pdfAppend(pdf) == 0);
    PRUEFE(pdfSetSourceNameA(pdf, "rechnung.xml") == 0);
    PRUEFE(pdfSetSourceNameA(NULL, "rechnung.xml") == 0);
    PRUEFE(pdfCreateNewPDFA(pdf, "") != 0);
    PRUEFE(pdfSetSourceNameA(pdf, NULL) == 0);
    PRUEFE(pdfSetSourceNameA(pdf, "alt.xml") != 0);
    PRUEFE(pdfHaveOpenDoc(pdf) != 0);
    PRUEFE(pdfAppend(pdf) != 0);
    PRUEFE(pdfSetPageFormat(pdf, DYNAPDF_FORMAT_A4) != 0);
    PRUEFE(pdfSetFontW(pdf, arial, DYNAPDF_STYLE_REGULAR, 8.0, -1, DYNAPDF_CODEPAGE_1252) > 0);
    PRUEFE(pdfWriteTextW(pdf, 345.0, 760.0, text) != 0);
    PRUEFE(pdfFillRect(pdf, 60.0, 500.0, 85.0, 85.0) != 0);
    PRUEFE(pdfFillRect(pdf, 60.0, 500.0, 0.0, 85.0) == 0);
    PRUEFE(pdfFillMask(pdf, 160.0, 500.0, 85.0, 85.0, 2, 2, zellen) != 0);
    PRUEFE(pdfFillMask(pdf, 160.0, 500.0, 85.0, 85.0, 0, 2, zellen) == 0);
    PRUEFE(pdfEmbedFileW(pdf, csvname, csvtyp, csvtext, csv, (uint32_t)strlen(csv)) != 0);
    PRUEFE(pdfEmbedFileW(pdf, u"", csvtyp, csvtext, csv, 1) == 0);
    PRUEFE(pdfEndPage(pdf) != 0);
    PRUEFE(pdfFillRect(pdf, 60.0, 500.0, 85.0, 85.0) == 0);
    PRUEFE(pdfSetSourceNameA(pdf, "rechnung.xml") != 0);
    PRUEFE(pdfOpenOutputFileA(pdf, datei) != 0);
    PRUEFE(pdfCloseFile(pdf) != 0);
    PRUEFE(pdfHaveOpenDoc(pdf) == 0);
    PRUEFE(pdfDeletePDF(pdf) != 0);

    f = fopen(datei, "rb");
    PRUEFE(f != NULL);
    if (f != NULL) {
        gelesen = fread(inhalt, 1, sizeof inhalt - 1, f);
        fclose(f);
    }
    inhalt[gelesen] = '\0';
    PRUEFE(gelesen > 5 && memcmp(inhalt, "%PDF-", 5) == 0);
    /* The later name replaced the earlier one; the entry stands in the update at the end, in
     * text after the last binary stream. */
    PRUEFE(gelesen < sizeof inhalt - 1);
    PRUEFE(enthaelt(inhalt, gelesen, quelle));
    PRUEFE(!enthaelt(inhalt, gelesen, "(alt.xml)"));
    /* The file's bytes stand unchanged in the update at the end. */
    PRUEFE(enthaelt(inhalt, gelesen, csv));
    PRUEFE(enthaelt(inhalt, gelesen, "/EmbeddedFiles"));
    unlink(datei);
    rmdir(ordner);
    return fehler == 0 ? 0 : 1;
}
