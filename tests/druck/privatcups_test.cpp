// The tests' own CUPS daemon goes with its test: stopped by its PID, killed with a test process
// that dies without unwinding, and cleared away by the next start should it still run.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/druck/privatcups.h"
#include "tests/support/rechnungen.h"

extern char** environ;

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool wartebisende(pid_t pid) {
    const auto frist = std::chrono::steady_clock::now() + 10s;
    while (prozesslebt(pid)) {
        if (std::chrono::steady_clock::now() > frist) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

pid_t starteprogramm(std::vector<std::string> argumente) {
    std::vector<char*> argv;
    for (std::string& a : argumente) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

class Daemon : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!privatcups().starte()) {
            GTEST_SKIP() << "cupsd cannot start here: " << privatcups().fehler();
        }
    }
};

TEST_F(Daemon, StopptBeiSeinerPid) {
    PrivatCups cups;
    ASSERT_TRUE(cups.starte()) << cups.fehler();
    const pid_t pid = cups.pid();
    EXPECT_TRUE(prozesslebt(pid));
    EXPECT_EQ(cups.befehl({"lpstat", "-r"}).ausgabe, "scheduler is running\n");
    cups.stoppe();
    EXPECT_FALSE(prozesslebt(pid));
    EXPECT_FALSE(cups.laeuft());
}

// A test process killed outright takes its daemon along; what the run left in its folder goes
// at the next start, and a daemon that outlived its test (here one started by hand on that
// folder's configuration) is killed then.
TEST_F(Daemon, GetoeteterTestLaesstKeinenDaemonZurueck) {
    const std::string bericht = scratchordner() + "/bericht.txt";
    const pid_t kind = starteprogramm({"/proc/self/exe", "--tolvek-cups-kind=" + bericht});
    ASSERT_GT(kind, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    std::ifstream ein(bericht);
    pid_t daemon = -1;
    std::string ordner;
    ein >> daemon >> ordner;
    ASSERT_GT(daemon, 0);
    EXPECT_TRUE(wartebisende(daemon)) << "cupsd " << daemon << " outlived its test";
    ASSERT_TRUE(fs::exists(ordner + "/cupsd.conf"));

    const pid_t ueberlebender = starteprogramm(
        {"/usr/sbin/cupsd", "-f", "-c", ordner + "/cupsd.conf", "-s", ordner + "/cups-files.conf"});
    ASSERT_GT(ueberlebender, 0);
    std::ofstream(ordner + "/cupsd.pid", std::ios::trunc) << ueberlebender;
    const auto frist = std::chrono::steady_clock::now() + 10s;
    while (!socketnimmtan(ordner + "/cups.sock") && std::chrono::steady_clock::now() < frist) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(socketnimmtan(ordner + "/cups.sock"));
    PrivatCups neu;  // the next start
    ASSERT_EQ(::waitpid(ueberlebender, &status, 0), ueberlebender);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_FALSE(fs::exists(ordner));
    // The running test's own folder stays.
    EXPECT_TRUE(fs::exists(privatcups().ordner()));
}

}  // namespace
}  // namespace tolvek::test
