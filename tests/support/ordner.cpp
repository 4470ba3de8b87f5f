/*
 * Creates and removes temporary folders below googletest's TempDir. Tempordner makes one with
 * mkdtemp and removes it in its destructor. scratchordner builds a folder named after the running
 * test, the process id and a counter, and registers it in a function-local static Aufraeumen,
 * whose destructor removes the registered folders when the program ends unless
 * TOLVEK_TESTS_BEHALTEN is set. Both remove through entferne, which first gives the owner full
 * permissions on the folder.
 */
#include "tests/support/ordner.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tolvek::test {

namespace fs = std::filesystem;

namespace {

// Removes a folder whatever a test did to its permissions on the way.
void entferne(const fs::path& ordner) {
    std::error_code fehler;
    // Errors go into fehler and are ignored, so removal never throws, which matters in
    // destructors.
    fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add, fehler);
    fs::remove_all(ordner, fehler);
}

struct Aufraeumen {
    std::vector<fs::path> ordner;
    Aufraeumen() = default;
    Aufraeumen(const Aufraeumen&) = delete;
    Aufraeumen& operator=(const Aufraeumen&) = delete;
    ~Aufraeumen() {
        if (std::getenv("TOLVEK_TESTS_BEHALTEN") != nullptr) {
            return;
        }
        for (const fs::path& o : ordner) {
            entferne(o);
        }
    }
};

Aufraeumen& aufraeumen() {
    // Built on first use and destroyed when the program ends, which is when the scratch folders
    // go.
    static Aufraeumen a;
    return a;
}

}  // namespace

Tempordner::Tempordner() {
    std::string muster = (fs::path(::testing::TempDir()) / "tolvek-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in muster's buffer, so muster then holds the created
    // path.
    if (::mkdtemp(muster.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + muster);
    }
    pfad_ = muster;
}

Tempordner::~Tempordner() {
    entferne(pfad_);
}

std::string Tempordner::operator/(const std::string& name) const {
    return (fs::path(pfad_) / name).string();
}

std::string Tempordner::schreibe(const std::string& name, const std::string& bytes) const {
    const std::string datei = *this / name;
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        throw std::runtime_error("cannot write " + datei);
    }
    return datei;
}

std::set<std::string> Tempordner::namen() const {
    std::set<std::string> alle;
    for (const auto& e : fs::directory_iterator(pfad_)) {
        alle.insert(e.path().filename().string());
    }
    return alle;
}

std::string scratchordner() {
    static std::atomic<int> zaehler{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tolvek";
    if (info != nullptr) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    for (char& c : name) {
        // A '/' in a test name would turn one folder name into nested folders.
        if (c == '/') {
            c = '_';
        }
    }
    const fs::path ordner =
        fs::path(::testing::TempDir()) /
        (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler++));
    // Anything left under the same name is removed first, so the folder starts empty.
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    aufraeumen().ordner.push_back(ordner);
    return ordner.string();
}

}  // namespace tolvek::test
