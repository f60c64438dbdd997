#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace orbivane::cli {

// Takes the arguments after the program name. Runs orbivane-cli: writes its
// report or help to out, its messages to err, and returns the exit code
// (ExitSuccess or ExitRefused).
int RunCli(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace orbivane::cli
