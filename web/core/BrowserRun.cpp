#include "web/core/BrowserRun.h"

#include "cli/Cli.h"
#include "cli/LeapSecondSource.h"

#include <algorithm>
#include <cstring>

namespace orbivane::web {

RunOutcome RunInBrowser(std::span<const std::string_view> arguments, std::string_view input, std::int64_t unixSeconds) {
    RunOutcome outcome;
    std::size_t inputRead = 0;
    const cli::Environment environment{
        .Out =
            [&outcome](std::string_view bytes) {
                outcome.Out.append(bytes);
                return 0;
            },
        .Err =
            [&outcome](std::string_view bytes) {
                outcome.Err.append(bytes);
                return 0;
            },
        .In =
            [&inputRead, input](char* buffer, std::size_t size) {
                const std::size_t count = std::min(size, input.size() - inputRead);
                std::memcpy(buffer, input.data() + inputRead, count);
                inputRead += count;
                return static_cast<std::ptrdiff_t>(count);
            },
        .UnixTime = [unixSeconds] { return unixSeconds; },
        // The default list, as orbivane-cli reads it without TZDIR: the
        // web build embeds tzdata's file at that path.
        .LeapSecondsPath = cli::LeapSecondsListPath(nullptr),
        .OutputIsTerminal = false,
    };
    outcome.Status = cli::RunCli(arguments, environment);
    return outcome;
}

}  // namespace orbivane::web
