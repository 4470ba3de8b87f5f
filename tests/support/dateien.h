#pragma once
// Files for the tests: fixture paths, whole files as bytes, sample folders.

#include <cstddef>
#include <string>
#include <vector>

namespace tolvek::test {

// The path of a fixture below tests/fixtures, e.g. fixture("invoices/voll.xml").
std::string fixture(const std::string& pfad);

// All bytes of a file; throws when it cannot be read, so a missing file never reads as empty.
std::string lies(const std::string& pfad);
// All bytes of a regular file, or the empty text where there is none (nothing, or a folder in
// its place): for a file a test expects to be either untouched or absent.
std::string liesfallsda(const std::string& pfad);

// Writes inhalt to ordner/name and returns the path.
std::string schreibe(const std::string& ordner, const std::string& name, const std::string& inhalt);

// The .xml files of a folder, sorted by name; empty when the folder is not there.
std::vector<std::string> xmldateien(const std::string& ordner);
// The rows of a corpus manifest (tab-separated, the first line the column heads), each as its
// fields.
std::vector<std::vector<std::string>> manifestzeilen(const std::string& pfad);

// The files of a folder with that ending (".pdf"), sorted by name.
std::vector<std::string> dateienmit(const std::string& ordner, const std::string& endung);

// The number of file descriptors the process holds.
std::size_t offenedeskriptoren();

}  // namespace tolvek::test
