#include "cli/Cli.h"

#include "cli/Arguments.h"
#include "cli/CliMessages.h"
#include "cli/Commands.h"

namespace orbivane::cli {

int RunCli(std::span<const std::string_view> arguments, const Environment& environment) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.Accepted) {
        environment.Err(std::string(MessagePrefix) + parsed.Error + '\n' + std::string(UsageHint) + '\n');
        return ExitRefused;
    }
    return RunRequest(*parsed.Accepted, environment);
}

}  // namespace orbivane::cli
