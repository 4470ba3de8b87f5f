// The printing tests run inside the program's own application object, against a CUPS daemon
// of their own that the first call of privatcups() lays out: CUPS_SERVER points at it before
// Qt asks the print system anything, so the machine's own print system is never touched.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <fstream>
#include <string>

#include "app/tolvek/anwendung.h"
#include "tests/druck/privatcups.h"
#include "tests/support/testumgebung.h"

namespace {

// The child half of the test of a killed test process: starts a daemon, reports its PID and
// folder, and dies without unwinding.
int kind(const std::string& bericht) {
    tolvek::test::PrivatCups cups;
    if (!cups.starte()) {
        return 3;
    }
    std::ofstream(bericht) << cups.pid() << ' ' << cups.ordner() << '\n' << std::flush;
    ::raise(SIGKILL);
    return 4;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kindoption = "--tolvek-cups-kind=";
    if (argc == 2 && std::strncmp(argv[1], kindoption, std::strlen(kindoption)) == 0) {
        return kind(argv[1] + std::strlen(kindoption));
    }
    tolvek::test::privatcups();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    tolvek::Anwendung anwendung(argc, argv, testumgebung());
    return RUN_ALL_TESTS();
}
