#pragma once

#include "core/DateTimeInput.h"

#include <string>
#include <vector>

namespace orbivane::cli {

// Takes a date and time as written (any 32-bit values). Runs the window's
// own checks on them: CheckDate, and CheckTime once the date is accepted.
// Returns the Portuguese messages that the window would show, in order:
// empty when the input is accepted as it stands. A refused time is judged
// only after the date has been accepted, since the window judges it
// against the date as corrected, and nothing here is ever corrected.
std::vector<std::string> RefusalMessages(const DateTimeInput& input);

}  // namespace orbivane::cli
