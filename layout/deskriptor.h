#pragma once
// An open file descriptor that is closed when its owner goes, unless closed before.

#include <unistd.h>

#include <utility>

namespace tolvek {

class Deskriptor {
  public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;

    int fd() const { return fd_; }
    // Closes now and returns close's result, so a failed close can be reported.
    int schliesse() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

}  // namespace tolvek
