#include "cli/Cli.h"
#include "cli/SystemStreams.h"

#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return orbivane::cli::RunCli(arguments, orbivane::cli::SystemEnvironment());
}
