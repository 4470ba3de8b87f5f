#pragma once
// The batch of tolvek-render: every file of the call rendered, its PDF path or its error
// reported in the order of the call.

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include "aufruf.h"
#include "output/ausgabe.h"

namespace tolvek {

// Writes text whole onto stdout or stderr and flushes it, so each line stands whole and in order.
// The program's few lines go through the C library: the C++ streams would be set up for them
// at every start, at a cost of its own.
void gibaus(std::FILE* ziel, std::string_view text);

// Makes the output of one file's run.
using Ausgabemacher = std::function<std::unique_ptr<Ausgabe>()>;

// The processors this process may run on (at least 1).
unsigned prozessoren();

// The jobs of a call without -j: two per processor. A file's run waits for its PDF to reach the
// disk about as long as it computes, and a job that waits leaves its processor to another.
unsigned vorgabejobs();

// Renders every file of the call; returns the exit status (0 all rendered, 1 a file failed).
// With jobs above 1 that many threads render side by side, each with the outputs of a maker of
// its own from neuerarbeiter; the results still come out in the order of the files, each as
// soon as it and every file before it is done. With jobs 1 everything runs on the calling
// thread, as a printer needs.
int rendereall(const Aufruf& aufruf, unsigned jobs,
               const std::function<Ausgabemacher()>& neuerarbeiter);

}  // namespace tolvek
