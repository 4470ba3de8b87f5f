#pragma once
// Whether a queue of the print system (CUPS) takes jobs at all. Qt tells whether a queue exists
// and whether it is stopped, but not whether it turns jobs away; such a job is lost without a
// word once the painter has ended. The answer comes from the system's CUPS library, loaded at
// run time: Qt's own CUPS support has it in the process already, and no build needs its headers.

#include <optional>
#include <string>

namespace tolvek {

// The queue's "printer-is-accepting-jobs"; nothing when the library, the print system or the
// queue cannot be asked.
std::optional<bool> nimmtauftraegean(const std::string& warteschlange);

}  // namespace tolvek
