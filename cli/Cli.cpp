#include "cli/Cli.h"

#include "cli/Arguments.h"
#include "cli/CliMessages.h"
#include "cli/Commands.h"

namespace orbivane::cli {

int RunCli(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.Accepted) {
        err << MessagePrefix << parsed.Error << '\n' << UsageHint << '\n';
        return ExitRefused;
    }
    return RunRequest(*parsed.Accepted, out, err);
}

}  // namespace orbivane::cli
