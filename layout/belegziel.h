#pragma once
// Whether a PDF may take the place of what already lies at its path. Invoices of different
// suppliers often share a number, and so the name of their PDF: rendering one must not destroy
// the other's document, while rendering an invoice again still updates its own.

#include "text/text.h"

namespace tolvek {

// True when a PDF made from the e-invoice named erechnung (its file name, without folder) may
// be written at pfad: nothing lies there, or a PDF this program made from an e-invoice of that
// name. Anything else there is kept: another's PDF, one of ours from another e-invoice, a
// damaged file, one that cannot be read, or one whose origin cannot be read because the PDF
// support is missing. What is no regular file is left to the writing, which fails on it.
bool ersetzbar(const Text& pfad, const Text& erechnung);

}  // namespace tolvek
