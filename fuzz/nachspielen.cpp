// The plain build of a harness: replays every file of the given files and folders (folders
// searched recursively, in name order) through LLVMFuzzerTestOneInput, so the seeds run with
// every test run under the normal compiler. A path that does not exist, or no input at all,
// is an error: a replay that replays nothing proves nothing.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzhilfen.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& eintrag : fs::recursive_directory_iterator(p)) {
                if (eintrag.is_regular_file()) {
                    dateien.push_back(eintrag.path());
                }
            }
        } else if (fs::is_regular_file(p)) {
            dateien.push_back(p);
        } else {
            std::cerr << "no such seed file or folder: " << p << '\n';
            return 1;
        }
    }
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path& d : dateien) {
        std::ifstream ein(d, std::ios::binary);
        const std::string inhalt{std::istreambuf_iterator<char>(ein),
                                 std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size());
    }
    std::cout << dateien.size() << " inputs replayed\n";
    return dateien.empty() ? 1 : 0;
}
