#ifndef TOLVEK_DYNAPDF_H
#define TOLVEK_DYNAPDF_H
/*
 * dynapdf.dll: the PDF library of Tolvek Kavrin. A plain C interface; the programs load it at
 * run time by file name and look its functions up by export name.
 *
 * One instance (pdfNewPDF) holds at most one document at a time. A document lives from
 * pdfCreateNewPDFA to pdfCloseFile: pages are opened with pdfAppend and finished with
 * pdfEndPage, pdfOpenOutputFileA names the file, pdfCloseFile writes it. Finished pages leave
 * memory as they end; embedded files (pdfEmbedFileW) wait on the disk until the file is
 * written.
 *
 * Units are PDF points (1/72 inch); the origin is the bottom-left corner of the page and y
 * grows upward. Strings ending in W are UTF-16 (char16_t, ending in 0); those ending in A are
 * bytes ending in 0 (file names, passed to the system unchanged).
 *
 * Every function returns a signed 32-bit result: non-zero for success, 0 for failure (a null
 * instance, a call out of order, an invalid argument, a file that cannot be written, memory
 * exhausted). No function raises an exception or ends the process.
 */

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#include <uchar.h>
#endif

#if defined(DYNAPDF_BUILDING)
#define DYNAPDF_API __attribute__((visibility("default")))
#else
#define DYNAPDF_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One library instance; opaque to the caller. */
typedef struct dynapdf_instance dynapdf_instance;

/* Page format 1: A4 portrait, 595.28 x 841.89 pt. The only format. */
#define DYNAPDF_FORMAT_A4 1
/* Font style 1280: the regular face. The only style. */
#define DYNAPDF_STYLE_REGULAR 1280
/* Code page 2: Windows-1252 (the texts still arrive as UTF-16). The only code page. */
#define DYNAPDF_CODEPAGE_1252 2

/* The entry of the document information that pdfSetSourceNameA fills. */
#define DYNAPDF_INFO_SOURCENAME "TolvekERechnung"
/* The same name as a comment line of its own at a fixed place, so that a reader finds it in
 * the last bytes of the file alone, without reading the PDF: DYNAPDF_SOURCEMARK, then each
 * byte of the name as two upper-case hexadecimal digits, then a line feed, directly before the
 * file's last three lines ("startxref", the offset, "%%EOF", each ending in a line feed). A
 * name of more than DYNAPDF_SOURCEMARK_MAX bytes gets no such line (a file name has at most
 * 255). */
#define DYNAPDF_SOURCEMARK "%TolvekERechnung "
#define DYNAPDF_SOURCEMARK_MAX 1024

/* A new instance with no document, or null when memory is exhausted. */
DYNAPDF_API dynapdf_instance* pdfNewPDF(void);
/* Frees the instance and everything it holds, an unfinished document included (no file is
 * written). Returns 0 for a null instance. */
DYNAPDF_API int32_t pdfDeletePDF(dynapdf_instance* pdf);

/* Starts a document with no page. An empty name keeps it in memory until pdfOpenOutputFileA
 * names the file; a non-empty name names it at once. 0 while a document is open. */
DYNAPDF_API int32_t pdfCreateNewPDFA(dynapdf_instance* pdf, const char* outputfile);
/* Non-zero exactly between pdfCreateNewPDFA and pdfCloseFile. */
DYNAPDF_API int32_t pdfHaveOpenDoc(dynapdf_instance* pdf);
/* Opens a new page at the end of the document in the current page format. 0 while a page is
 * open. */
DYNAPDF_API int32_t pdfAppend(dynapdf_instance* pdf);
/* Finishes the open page; its contents leave memory. 0 when no page is open. */
DYNAPDF_API int32_t pdfEndPage(dynapdf_instance* pdf);
/* Sets the format of the open page (when nothing is written on it yet) and of every later
 * page. 0 for an unknown format. */
DYNAPDF_API int32_t pdfSetPageFormat(dynapdf_instance* pdf, int32_t format);
/* Chooses the font for the following texts: a family name resolved through fontconfig (so
 * "Arial" gives its metric-compatible substitute), a style, a size in points greater than 0,
 * whether to embed it (fonts are always embedded as subsets, so both values are accepted) and
 * a code page. The family is resolved (fontconfig's match, the font file opened) when the
 * first text is written in it, so a font that is set but never written in costs nothing.
 * Returns the font's number in the document (1 and up), 0 for failure. */
DYNAPDF_API int32_t pdfSetFontW(dynapdf_instance* pdf, const char16_t* fontname, int32_t style,
                                double size, int32_t embed, int32_t codepage);
/* Writes text on the open page in the current font; the left end of its baseline lies at
 * (posx, posy). An empty text writes nothing and succeeds. 0 also when fontconfig offers no
 * font for the current family. */
DYNAPDF_API int32_t pdfWriteTextW(dynapdf_instance* pdf, double posx, double posy,
                                  const char16_t* text);
/* Fills a rectangle on the open page in black: its lower-left corner at (posx, posy), width
 * and height (both greater than 0) reaching right and up. 0 when no page is open. */
DYNAPDF_API int32_t pdfFillRect(dynapdf_instance* pdf, double posx, double posy, double width,
                                double height);
/* Fills a grid of cells on the open page, each black or left as it is (a code to scan): its
 * lower-left corner at (posx, posy), width and height (both greater than 0) reaching right and
 * up, divided into columns by rows cells (each 1 to 4096); cells holds columns * rows bytes,
 * row by row from the top, each row from the left, 0 for a cell left as it is and anything
 * else for a black one. The grid goes into the PDF as one image mask without smoothing, so
 * its edges stay sharp at any size; hundreds of rectangles would cost many times as much. 0
 * when no page is open or an argument is missing or out of range. */
DYNAPDF_API int32_t pdfFillMask(dynapdf_instance* pdf, double posx, double posy, double width,
                                double height, int32_t columns, int32_t rows, const uint8_t* cells);
/* Embeds a file in the open document, listed in the document's attachments (the EmbeddedFiles
 * name tree) in the order of the calls: filename its name as a reader shows and saves it (not
 * empty; taken as it is, so the caller makes it a safe base name), mimetype its MIME type
 * ("application/pdf"; empty for none), description a text shown beside it (empty for none),
 * and bufsize bytes at buffer (null only for 0 bytes), which are copied at once. Two files may
 * have the same name. 0 when no document is open or an argument is missing. */
DYNAPDF_API int32_t pdfEmbedFileW(dynapdf_instance* pdf, const char16_t* filename,
                                  const char16_t* mimetype, const char16_t* description,
                                  const void* buffer, uint32_t bufsize);
/* Names the file pdfCloseFile writes. Nothing is created yet. */
DYNAPDF_API int32_t pdfOpenOutputFileA(dynapdf_instance* pdf, const char* outfile);
/* Records in the open document's information (entry DYNAPDF_INFO_SOURCENAME) and in the line
 * DYNAPDF_SOURCEMARK at the end of the file the name of the file the document is made from, so
 * that a reader can later tell which file a PDF came from.
 * The name's bytes come back unchanged from the entry: printable ASCII is written as a literal
 * string, other valid UTF-8 as a UTF-16BE text string with its byte order mark, anything else
 * as a hex string of the bytes (a reader takes such a string that begins with the bytes FE FF
 * for UTF-16, so a name of that kind does not come back). An empty name records nothing; a
 * later call replaces an earlier one. 0 when no document is open. */
DYNAPDF_API int32_t pdfSetSourceNameA(dynapdf_instance* pdf, const char* name);
/* Finishes the open page, if any, writes the document to the named file and closes it: the
 * instance has no document afterwards, also when writing failed. A document that never had a
 * page gets one empty page. The file appears under its
 * name only complete: it is written beside it under another name and renamed. 0 when no file
 * was named or it could not be written (missing folder, no permission, disk full); errno then
 * holds the system's reason, or 0 when there is none. */
DYNAPDF_API int32_t pdfCloseFile(dynapdf_instance* pdf);

#ifdef __cplusplus
}
#endif

#endif
