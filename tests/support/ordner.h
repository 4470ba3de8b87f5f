#pragma once
// Temporary folders for files a test writes: one class for a folder that goes with its object,
// and a folder per running test that lives until the test program ends.

#include <set>
#include <string>

namespace tolvek::test {

// A fresh empty folder, removed with everything in it when the object goes (also where a test
// took away its permissions).
class Tempordner {
  public:
    Tempordner();
    ~Tempordner();
    Tempordner(const Tempordner&) = delete;
    Tempordner& operator=(const Tempordner&) = delete;

    const std::string& pfad() const { return pfad_; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const;
    // Writes the bytes into the file name inside the folder and returns its path.
    std::string schreibe(const std::string& name, const std::string& bytes) const;
    // The names in the folder, to see that nothing was left behind.
    std::set<std::string> namen() const;

  private:
    std::string pfad_;
};

// A fresh empty folder for the running test, named after it. The folders go when the test
// program ends, unless TOLVEK_TESTS_BEHALTEN is set to look at what a failing test left.
std::string scratchordner();

}  // namespace tolvek::test
