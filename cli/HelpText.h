#pragma once

#include <string>

namespace orbivane::cli {

// Appends the help, in Portuguese: the uses, the modes and options, the
// calendar's rules, the formats, every value with its key and label, and
// the exit codes.
void AppendHelp(std::string& out);

// Appends "orbivane-cli VERSION" and a line break.
void AppendVersion(std::string& out);

}  // namespace orbivane::cli
