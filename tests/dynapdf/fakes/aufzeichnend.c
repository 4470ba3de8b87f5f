/* Records the arguments of every call and answers with a settable result (-5 at start). */
#include <string.h>

#include "platform/dynapdf/dynapdf.h"
#include "tests/dynapdf/fakes/aufzeichnung.h"

/* Only the address of this int is used, as the handle every pdfNewPDF call returns; its value is
   never read. */
static int instanz;
/* The single record that all exports write into; fields keep the values of the last call that set
   them until a test changes them. */
static struct fake_aufzeichnung a = {.ergebnis = -5};

/* Tests set ergebnis through this pointer before a call and read the recorded arguments after it;
   nothing here resets the record between tests. */
struct fake_aufzeichnung* fakeAufzeichnung(void) {
    return &a;
}

/* Common tail of every export except pdfNewPDF: remembers the handle, counts the call and answers
   the current ergebnis. */
static int32_t aufruf(dynapdf_instance* pdf) {
    a.instanz = pdf;
    ++a.aufrufe;
    return a.ergebnis;
}
/* dateiname is emptied first so strncat appends to an empty buffer; at most 63 bytes are copied,
   so a 100-byte name keeps its first 63 and the terminator still fits. */
static void datei(const char* f) {
    a.dateiname_null = f == 0;
    a.dateiname[0] = 0;
    if (f)
        strncat(a.dateiname, f, FAKE_TEXTLAENGE - 1);
}
static void kopiere(char16_t* ziel, const char16_t* t) {
    int i = 0;
    /* A null t stops the loop at once, so the target becomes an empty string; longer texts are cut
       after 63 code units. */
    for (; t && t[i] && i < FAKE_TEXTLAENGE - 1; ++i)
        ziel[i] = t[i];
    ziel[i] = 0;
}
static void utf16(const char16_t* t) {
    a.utf16_null = t == 0;
    kopiere(a.utf16, t);
}

/* Nothing is allocated and the same pointer comes back each time; this call is not counted in
   aufrufe. */
dynapdf_instance* pdfNewPDF(void) {
    return (dynapdf_instance*)&instanz;
}
int32_t pdfDeletePDF(dynapdf_instance* pdf) {
    /* Kept apart from instanz so the deleted handle stays readable after later calls replace
       instanz. */
    a.geloescht = pdf;
    return aufruf(pdf);
}
int32_t pdfAppend(dynapdf_instance* pdf) {
    return aufruf(pdf);
}
int32_t pdfCloseFile(dynapdf_instance* pdf) {
    return aufruf(pdf);
}
int32_t pdfEndPage(dynapdf_instance* pdf) {
    return aufruf(pdf);
}
int32_t pdfHaveOpenDoc(dynapdf_instance* pdf) {
    return aufruf(pdf);
}
int32_t pdfCreateNewPDFA(dynapdf_instance* pdf, const char* f) {
    datei(f);
    return aufruf(pdf);
}
int32_t pdfOpenOutputFileA(dynapdf_instance* pdf, const char* f) {
    datei(f);
    return aufruf(pdf);
}
int32_t pdfSetPageFormat(dynapdf_instance* pdf, int32_t f) {
    a.format = f;
    return aufruf(pdf);
}
int32_t pdfSetFontW(dynapdf_instance* pdf, const char16_t* n, int32_t s, double g, int32_t e,
                    int32_t c) {
    utf16(n);
    a.stil = s, a.groesse = g, a.einbetten = e, a.codepage = c;
    return aufruf(pdf);
}
int32_t pdfWriteTextW(dynapdf_instance* pdf, double x, double y, const char16_t* t) {
    utf16(t);
    a.x = x, a.y = y;
    return aufruf(pdf);
}
int32_t pdfFillRect(dynapdf_instance* pdf, double x, double y, double b, double h) {
    a.x = x, a.y = y, a.breite = b, a.hoehe = h;
    return aufruf(pdf);
}
int32_t pdfFillMask(dynapdf_instance* pdf, double x, double y, double b, double h, int32_t s,
                    int32_t z, const uint8_t* zellen) {
    a.x = x, a.y = y, a.breite = b, a.hoehe = h;
    /* Only the pointer to the cells is kept, not their bytes, so a test reads them only while the
       caller's buffer still exists. */
    a.spalten = s, a.zeilen = z, a.zellen = zellen;
    return aufruf(pdf);
}
int32_t pdfEmbedFileW(dynapdf_instance* pdf, const char16_t* n, const char16_t* m,
                      const char16_t* b, const void* d, uint32_t l) {
    /* The name lands in utf16 like every other UTF-16 argument; the data pointer and length are
       stored without copying the bytes. */
    utf16(n);
    kopiere(a.mimetyp, m);
    kopiere(a.beschreibung, b);
    a.daten = d, a.laenge = l;
    return aufruf(pdf);
}
