#pragma once
// Work of a render run that needs nothing of the letter, run beside it.

#include <atomic>
#include <future>
#include <system_error>

namespace tolvek {

// Whether work beside the letter waits until its result is asked for, in the thread that
// asks: set while whole files are laid out side by side, when every processor is already busy
// with a file of its own and a thread beside each letter would only add its start.
inline std::atomic<bool> nebenherimaufrufer{false};

// For its lifetime, work beside the letter runs in the thread that asks for its result.
class Nebenherimaufrufer {
  public:
    Nebenherimaufrufer() : vorher_(nebenherimaufrufer.exchange(true)) {}
    Nebenherimaufrufer(const Nebenherimaufrufer&) = delete;
    Nebenherimaufrufer& operator=(const Nebenherimaufrufer&) = delete;
    ~Nebenherimaufrufer() { nebenherimaufrufer = vorher_; }

  private:
    bool vorher_;
};

// Runs aufgabe on a thread of its own, or, where the system gives none or the processors are
// busy with other files, when its result is asked for. The task is copied: what it owns is
// held through a shared pointer.
template <class Aufgabe>
auto nebenher(Aufgabe aufgabe) {
    if (!nebenherimaufrufer) {
        try {
            return std::async(std::launch::async, aufgabe);
        } catch (const std::system_error&) {
        }
    }
    return std::async(std::launch::deferred, aufgabe);
}

}  // namespace tolvek
