#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::web {

// What one run of orbivane-cli left: its exit code and what it wrote to
// standard output and standard error.
struct RunOutcome {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// Takes orbivane-cli's arguments (after the program's name), the text of
// its standard input (read only by "-") and the clock, in seconds since
// 1970-01-01 00:00:00 UTC (any value). Runs orbivane-cli in this process,
// as in the browser: no terminal, the leap-second list at its usual path
// (the web build embeds it there), no page program and no modules.
// Returns what the run left.
RunOutcome RunInBrowser(std::span<const std::string_view> arguments, std::string_view input, std::int64_t unixSeconds);

}  // namespace orbivane::web
