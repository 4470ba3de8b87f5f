#pragma once
// Expected outputs kept as files below tests/fixtures ("golden files"), compared byte for byte
// and line by line. With TOLVEK_GOLDEN_NEU=1 in the environment the comparison writes the
// actual text into the file instead and fails, naming the file it rewrote, so a run that
// regenerates never counts as a pass; review the change with git diff and run again.

#include <gtest/gtest.h>

#include <string>

namespace tolvek::test {

// Whether ist equals the golden file at pfad (below tests/fixtures, e.g.
// "layout/voll.placements"). On a difference the message names the first differing line,
// expected against actual, with a few lines of context on either side.
::testing::AssertionResult stimmtmitgolden(const std::string& pfad, const std::string& ist);

// The same for a golden file at any path.
::testing::AssertionResult stimmtmitdatei(const std::string& datei, const std::string& ist);

// The readable difference of two texts by lines ("" when equal).
std::string zeilendifferenz(const std::string& erwartet, const std::string& ist);

}  // namespace tolvek::test
