#include "tests/support/programmlauf.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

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
    // The command grows by appending only: GCC 12 warns -Wrestrict, wrongly, where a literal
    // is put in front of a temporary string (" " + zitiert(a)) in an optimised build.
    std::string befehl = vorher;
    befehl += "LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0\" timeout ";
    befehl += std::to_string(TOLVEK_LAUFGRENZE);
    befehl += ' ';
    befehl += zitiert(programm);
    for (const std::string& a : argumente) {
        befehl += ' ';
        befehl += zitiert(a);
    }
    befehl += " >";
    befehl += zitiert(ordner + "/stdout");
    befehl += " 2>";
    befehl += zitiert(ordner + "/stderr");
    befehl += " </dev/null";
    const int s = std::system(befehl.c_str());
    Programmlauf lauf;
    lauf.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    lauf.aus = lies(ordner + "/stdout");
    lauf.fehler = lies(ordner + "/stderr");
    return lauf;
}

}  // namespace tolvek::test
