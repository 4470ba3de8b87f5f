#pragma once
// What every harness shares: the input as a file (the block search and the render run read
// files), and a check that stops the run loudly.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

namespace tolvek::fuzz {

// Writes the input into a file of a private temporary folder (the same file every time,
// removed at exit) and returns its path.
const std::string& alsdatei(const uint8_t* daten, std::size_t groesse);

// Ends the process with the message when a property does not hold; libFuzzer keeps the input.
void verlange(bool bedingung, const char* was);

}  // namespace tolvek::fuzz
