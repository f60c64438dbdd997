#include "cli/Cli.h"

#include "cli/Arguments.h"
#include "cli/CliMessages.h"
#include "cli/Commands.h"

#include <new>

namespace orbivane::cli {

// Memory that runs out is a fault of the machine: one line, written
// without allocating, and exit 1, whatever was being done.
int RunCli(std::span<const std::string_view> arguments, const Environment& environment) {
    try {
        const Refusable<Request> request = ParseArguments(arguments);
        if (!request) {
            environment.Err(std::string(MessagePrefix) + request.Why().Message +
                            "\nUse orbivane-cli --help para ver o uso.\n");
            return ExitRefused;
        }
        return RunRequest(*request, environment);
    } catch (const std::bad_alloc&) {
        environment.Err("orbivane-cli: memória insuficiente\n");
        return ExitFailure;
    }
}

}  // namespace orbivane::cli
