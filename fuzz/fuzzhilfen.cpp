/*
 * Gives each harness one input file, in a private temporary folder that mkdtemp makes on the first
 * call and that is removed with its contents at normal exit, plus a check that aborts loudly. Each
 * call of alsdatei overwrites that same file, so the returned path holds only the latest input.
 */
#include "fuzzhilfen.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tolvek::fuzz {

namespace {

class Tempordner {
  public:
    Tempordner() {
        std::string muster =
            (std::filesystem::temp_directory_path() / "tolvek-fuzz-XXXXXX").native();
        std::vector<char> puffer(muster.begin(), muster.end());
        puffer.push_back('\0');
        // mkdtemp rewrites the six X in place, so it needs a writable, NUL-ended copy of the
        // pattern. With no folder, no harness can run.
        if (::mkdtemp(puffer.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        ordner_ = puffer.data();
        datei_ = ordner_ + "/eingabe.xml";
    }
    ~Tempordner() {
        std::error_code fehler;
        std::filesystem::remove_all(ordner_, fehler);
    }
    Tempordner(const Tempordner&) = delete;
    Tempordner& operator=(const Tempordner&) = delete;

    const std::string& datei() const { return datei_; }

  private:
    std::string ordner_;
    std::string datei_;
};

}  // namespace

const std::string& alsdatei(const uint8_t* daten, std::size_t groesse) {
    // A function-local static is made on first use and destroyed at exit.
    static const Tempordner ordner;
    std::ofstream aus(ordner.datei(), std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    aus.close();
    // Checked after close, so a failed flush counts too.
    verlange(!aus.fail(), "the input could not be written to its temporary file");
    return ordner.datei();
}

void verlange(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", was);
        std::abort();
    }
}

}  // namespace tolvek::fuzz
