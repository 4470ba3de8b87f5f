#include "tests/support/programmlauf.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/dateien.h"

namespace tolvek::test {

std::string zitiert(const std::string& s) {
    std::string z = "'";
    for (char c : s) {
        z += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return z + "'";
}

Programmlauf starte(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& ordner, const std::string& vorher) {
    // In the sanitizer build the leak checker must not add its report of suppressions to the
    // program's standard error, which the tests compare.
    std::string befehl = vorher +
                         "LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0\" "
                         "timeout 60 " +
                         zitiert(programm);
    for (const std::string& a : argumente) {
        befehl += " " + zitiert(a);
    }
    befehl +=
        " >" + zitiert(ordner + "/stdout") + " 2>" + zitiert(ordner + "/stderr") + " </dev/null";
    const int s = std::system(befehl.c_str());
    Programmlauf lauf;
    lauf.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    lauf.aus = lies(ordner + "/stdout");
    lauf.fehler = lies(ordner + "/stderr");
    return lauf;
}

}  // namespace tolvek::test
