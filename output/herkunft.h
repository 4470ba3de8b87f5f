#pragma once
// Which e-invoice a PDF of ours was made from, read without a PDF parser: dynapdf.dll writes the
// e-invoice's file name as a line of its own at the end of every PDF that records it
// (DYNAPDF_SOURCEMARK, platform/dynapdf/dynapdf.h), so the first and the last few bytes of the
// file tell it, whatever its size. Nothing else of the file is read, and no file is parsed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

// How many bytes at the end of a file are read for the mark: the mark's line of the longest
// name and the three last lines, with room to spare.
inline constexpr std::size_t kHerkunftsende = 4096;

// The name the last bytes of a file record, when they end exactly as dynapdf.dll ends a PDF
// with the mark: the mark's line, "startxref", an offset before the mark, "%%EOF", each line
// ending in a line feed. ende: the file's last bytes (at most kHerkunftsende of them), beginning
// at byte anfang of the file. Nothing for anything else (no mark, a mark in another place, a
// name that is empty or not in upper-case hexadecimal, more bytes after "%%EOF").
std::optional<std::string> herkunftsvermerk(std::string_view ende, std::uint64_t anfang);

// What a file at pfad says of its origin.
struct Pdfherkunft {
    enum class Art {
        kein,       // no regular file that begins as a PDF, or one that cannot be read
        vermerkt,   // a PDF ending in the mark: erechnung holds the recorded name
        unvermerkt  // a PDF without the mark (another's, a damaged one, or one of ours from
                    // before the mark, which recorded the name in its document information only)
    };
    Art art = Art::kein;
    std::string erechnung;
};

// Reads at most the first 5 and the last kHerkunftsende bytes of pfad, and only of a regular
// file (opened without blocking: a FIFO under the name never keeps the run waiting). Raises
// only std::bad_alloc.
Pdfherkunft liesherkunft(const std::string& pfad);

}  // namespace tolvek
