#pragma once

#include "cli/Arguments.h"

#include <ostream>

namespace orbivane::cli {

// Takes a well-formed request. Writes the help, or the report of its day or
// days in its format, to out and returns ExitSuccess. When a date or time
// is refused, by the window's checks or because it is malformed, or names
// no date, writes nothing to out, writes the messages to err and returns
// ExitRefused.
int RunRequest(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace orbivane::cli
