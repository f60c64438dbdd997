#pragma once

#include "cli/Arguments.h"
#include "cli/Cli.h"

namespace orbivane::cli {

// Takes a well-formed request. Writes the help, the version, or the records
// of its instants in its format, and returns ExitSuccess. When an instant
// is refused, writes its message and returns ExitRefused; with standard
// input, every other line is still written. When standard output cannot be
// written, stops at the first failed write, says why and returns
// ExitFailure, as it does when a UTC reading needs the leap-second list and
// the list cannot be read.
int RunRequest(const Request& request, const Environment& environment);

}  // namespace orbivane::cli
