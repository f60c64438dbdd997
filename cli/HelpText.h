#pragma once

#include <ostream>

namespace orbivane::cli {

// Writes the usage, in Portuguese (UTF-8) like the window: the modes, the
// options, the input rules, the three formats, the keys and labels of every
// value in their order, and the exit codes.
void WriteHelp(std::ostream& out);

}  // namespace orbivane::cli
