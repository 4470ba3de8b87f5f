#pragma once
// The line reader: a file read forward 64 KiB at a time. A line ends at CR LF, CR alone or
// LF alone; a Ctrl-Z byte ends the file. Only regular files are read.

#include <cstddef>
#include <memory>
#include <string_view>

#include "text/text.h"

namespace tolvek {

class TextDatei {
  public:
    TextDatei() = default;
    TextDatei(const TextDatei&) = delete;
    TextDatei& operator=(const TextDatei&) = delete;
    TextDatei(TextDatei&& other) noexcept;
    TextDatei& operator=(TextDatei&& other) noexcept;
    ~TextDatei();  // closes a file still open

    bool isopen() const noexcept { return fd_ >= 0; }

  private:
    friend TextDatei opentext(const Text& name);
    friend bool atend(TextDatei& f);
    friend Text readline(TextDatei& f);
    friend void readline(TextDatei& f, Text& ziel);
    friend std::size_t dateigroesse(const TextDatei& f);
    friend void closetext(TextDatei& f);
    friend Text liesdatei(const Text& name);

    bool fill();  // reads the next block; false at the end of the file

    static constexpr std::size_t kBlock = 64 * 1024;

    int fd_ = -1;
    std::unique_ptr<char[]> puffer_;  // kBlock bytes while the file is open
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
};

// Opens an existing regular file for reading; raises EInOutError (2 "Datei nicht gefunden",
// ...). A FIFO, a device, a socket or a folder is refused with 5 "Dateizugriff verweigert"
// before a byte is read: opening never waits for a writer, so a FIFO cannot hang the caller.
TextDatei opentext(const Text& name);
// The same check for a reader of raw bytes: the descriptor of the regular file, opened for
// reading; the caller closes it.
int oeffneregulaer(const Text& name);
// True when no byte is left or the next byte is Ctrl-Z.
bool atend(TextDatei& f);
// The next line without its line end; the reader moves past CR LF, CR or LF.
Text readline(TextDatei& f);
// The same line appended to ziel, so a caller that keeps the whole file copies no line twice.
void readline(TextDatei& f, Text& ziel);
// The size of the open file as the system reports it (a hint: the file may still change).
std::size_t dateigroesse(const TextDatei& f);
// Releases the file.
void closetext(TextDatei& f);

// The whole regular file, opened once (the same check as opentext) and read into one text of
// its size; raises EInOutError.
Text liesdatei(const Text& name);

// The same lines over bytes already in memory: a line ends at CR LF, CR alone or LF alone, and
// a Ctrl-Z byte ends the text, exactly as the file reader reads them.
class Speicherzeilen {
  public:
    explicit Speicherzeilen(std::string_view bytes) : bytes_(bytes) {}

    bool atend() const { return pos_ >= bytes_.size() || bytes_[pos_] == '\x1a'; }
    // The next line without its line end appended to ziel.
    void readline(Text& ziel) { ziel.append(naechstezeile()); }
    // The same line where it lies in the bytes.
    std::string_view naechstezeile();
    std::size_t groesse() const { return bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace tolvek
