#pragma once
// A program of the build run as a whole process, as a user's shell would run it: its exit
// status, standard output and standard error caught in files of the test's folder.

#include <string>
#include <vector>

namespace tolvek::test {

struct Programmlauf {
    // 124 when the run was stopped after a minute (five in the sanitizer build, whose programs
    // run many times slower): a hang is a failure
    int status = -1;
    std::string aus;
    std::string fehler;
};

// The argument in single quotes for the shell, inner quotes kept.
std::string zitiert(const std::string& s);

// Runs programm with the arguments, standard input empty; vorher: shell words in front, such as
// a limit ("ulimit -v 100000; ").
Programmlauf starte(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& ordner, const std::string& vorher = std::string());

}  // namespace tolvek::test
