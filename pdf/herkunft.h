#pragma once
// Which e-invoice a PDF of this program was made from: the file name dynapdf.dll recorded in
// its document information when it wrote it. A PDF written since the mark at its end
// (DYNAPDF_SOURCEMARK) is read without qpdf (output/herkunft.h); this reading is for the PDFs
// without it, ours from before the mark among them.

#include <optional>
#include <string>

namespace tolvek {

// The recorded file name of the PDF at pfad, its bytes as they were recorded; nothing when the
// PDF records none (another program's PDF, or one of ours from before names were recorded).
// Only the cross-reference, the trailer and the Info dictionary are read, so a large file costs
// no more than a small one. Raises tolvek::Exception with a German message when pfad is no
// regular file, cannot be opened, or holds no PDF qpdf can read (damaged, locked).
std::optional<std::string> erechnungsname(const std::string& pfad);

}  // namespace tolvek
