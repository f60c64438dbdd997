#pragma once

#include "cli/Cli.h"

namespace orbivane::cli {

// Returns the environment of the running process: standard output, error
// and input as its descriptors 1, 2 and 0, written and read with the
// system calls themselves so that every failure is seen; the system
// clock; the leap-second list of the time-zone folder ($TZDIR); and
// whether standard output is a terminal that shows reverse video (TERM is
// not "dumb" and NO_COLOR is unset or empty), and whether it is a terminal
// at all; the program that draws the pages is the installed one; and
// SOURCE_DATE_EPOCH; whether standard error is a terminal; and the
// user's netrc (NETRC, else $HOME/.netrc).
Environment SystemEnvironment();

}  // namespace orbivane::cli
