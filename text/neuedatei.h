#pragma once
// The one way this program writes a file: a new file of its own beside the target, written,
// flushed to the disk and only then renamed over the target's name. The target is thus either
// what it was before or the whole new file, never a partial one; a link of that name becomes a
// plain file and what it pointed to is never written. Used for the PDF, the UBL beside a CII
// e-invoice and the settings file. No exceptions: the PDF library's C interface uses it too.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek {

class Neuedatei {
  public:
    // Creates a file of a short name of its own (".~tolvek-" + process id + "-" + a number) in
    // ziel's folder, never one that exists (O_EXCL), with the mode the umask gives any new
    // file. offen() tells whether that worked; errno then holds the reason.
    explicit Neuedatei(const std::string& ziel);
    // Closes the file and removes it unless it was renamed into place.
    ~Neuedatei();
    Neuedatei(const Neuedatei&) = delete;
    Neuedatei& operator=(const Neuedatei&) = delete;

    bool offen() const { return fd_ >= 0; }

    // The permissions of the file ziel names now when it is a plain file (a settings file
    // someone made private stays private).
    void rechtewie(const std::string& ziel);
    // Appends the bytes; false with errno on failure (ENOSPC when the disk took nothing).
    bool schreibe(const char* daten, std::size_t laenge);
    bool schreibe(std::string_view daten) { return schreibe(daten.data(), daten.size()); }
    // Flushes to the disk, closes and renames over ziel; false with errno on failure. A close
    // can report a late write error (NFS), so its result counts.
    bool fertig(const std::string& ziel);
    // The same, but never over a file that exists: false with errno EEXIST then, so the caller
    // can try another name; the new file is removed unless it got the name.
    bool fertigneu(const std::string& ziel);

  private:
    // Flushes to the disk and closes; a failing close can report a late write error (NFS).
    bool aufplatte();

    std::string name_;
    int fd_ = -1;
    bool angelegt_ = false;
    bool umbenannt_ = false;
};

// inhalt written to ziel that way; false with errno holding the system's reason.
bool schreibeersetzend(const std::string& ziel, std::string_view inhalt);

}  // namespace tolvek
