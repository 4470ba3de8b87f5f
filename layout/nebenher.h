#pragma once
// Work of a render run that needs nothing of the letter, run beside it.

#include <future>
#include <system_error>

namespace tolvek {

// Runs aufgabe on a thread of its own, or, where the system gives none, when its result is
// asked for. The task is copied: what it owns is held through a shared pointer.
template <class Aufgabe>
auto nebenher(Aufgabe aufgabe) {
    try {
        return std::async(std::launch::async, aufgabe);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, aufgabe);
    }
}

}  // namespace tolvek
