// Times whole command-line processes side by side, from just before they
// are started to their end, with their standard output sent to a file.
//
// Usage: process_timer [--runs N] [--output FILE]
//                      -- LABEL [--input FILE] PROGRAM [ARG...]
//                      [-- LABEL [--input FILE] PROGRAM [ARG...] ...]
//
// The commands run one after another, N rounds after one unmeasured
// warm-up round (which fills the page cache); every round runs each command
// once, starting one command further on than the round before, so that no
// command always follows the same other one. Standard output goes to the
// --output FILE (/dev/null unless given), standard error to the timer's
// own; a command's standard input is its --input FILE, opened anew for
// every run, or else the timer's own. A command
// that cannot be started or ends other than with exit code 0 stops the
// timer with exit code 2.
// Prints a line "run LABEL INDEX wall_ms MS cpu_ms MS" per measured run,
// then a table and, for scripts, lines "metric LABEL NAME VALUE": the
// median, min and max of each measure and, for every command after the
// first, the ratio of its medians to the first command's.

#include "bench/Summary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

using orbivane::bench::MetricName;
using orbivane::bench::PrintMetricHeadings;
using orbivane::bench::PrintMetricLines;
using orbivane::bench::PrintRatioLine;
using orbivane::bench::PrintSummaryCells;
using orbivane::bench::Summary;

constexpr int DefaultRuns = 9;
constexpr int MostRuns = 100000;
constexpr int FailureExitCode = 2;
constexpr double NanosecondsPerMillisecond = 1e6;
constexpr double MillisecondsPerSecond = 1e3;
constexpr double MicrosecondsPerMillisecond = 1e3;
constexpr std::int64_t NanosecondsPerSecond = 1000000000;
constexpr const char* CommandSeparator = "--";
constexpr const char* InputOption = "--input";

// What one run yields, in this order in every table.
enum Metric { WallMilliseconds, CpuMilliseconds, MetricCount };

// The processor time (user and system) is shown beside the wall-clock time
// because it barely moves when other processes compete for the processor.
constexpr MetricName MetricNames[MetricCount] = {
    {"wall_ms", "wall-clock ms"},
    {"cpu_ms", "CPU ms"},
};

using Sample = std::array<double, MetricCount>;

struct Command {
    std::string Label;
    std::vector<std::string> Arguments;  // the program first
    std::string InputPath;               // empty: the timer's standard input
    std::array<std::vector<double>, MetricCount> Samples;
};

struct Options {
    int Runs = DefaultRuns;
    std::string OutputPath = "/dev/null";
    std::vector<Command> Commands;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "process_timer: %s\n", message.c_str());
    std::exit(FailureExitCode);
}

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * MillisecondsPerSecond +
           static_cast<double>(time.tv_usec) / MicrosecondsPerMillisecond;
}

// posix_spawn (glibc starts the child as vfork does) rather than fork: no
// copy of the timer's memory map, so the start costs little and the same
// for every command.
Sample Measure(const Command& command, const std::string& outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!command.InputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, command.InputPath.c_str(), O_RDONLY, 0);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command.Arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    pid_t child = 0;
    const std::int64_t start = MonotonicNanoseconds();
    const int error = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Fail("cannot run " + command.Arguments[0] + ": " + std::strerror(error));
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        Fail("wait4 failed");
    }
    const std::int64_t end = MonotonicNanoseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(command.Label + " did not end with exit code 0");
    }
    Sample values{};
    values[WallMilliseconds] = static_cast<double>(end - start) / NanosecondsPerMillisecond;
    values[CpuMilliseconds] = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return values;
}

int PositiveNumber(const char* text, const char* option) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > MostRuns) {
        Fail(std::string("bad value for ") + option + ": " + text);
    }
    return static_cast<int>(value);
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    int index = 1;
    for (; index + 1 < argc && std::strcmp(argv[index], CommandSeparator) != 0; index += 2) {
        const std::string option = argv[index];
        if (option == "--runs") {
            options.Runs = PositiveNumber(argv[index + 1], "--runs");
        } else if (option == "--output") {
            options.OutputPath = argv[index + 1];
        } else {
            Fail("unknown option " + option);
        }
    }
    while (index < argc && std::strcmp(argv[index], CommandSeparator) == 0) {
        Command& command = options.Commands.emplace_back();
        for (++index; index < argc && std::strcmp(argv[index], CommandSeparator) != 0; ++index) {
            if (command.Label.empty()) {
                command.Label = argv[index];
            } else if (command.Arguments.empty() && command.InputPath.empty() &&
                       std::strcmp(argv[index], InputOption) == 0 && index + 1 < argc) {
                command.InputPath = argv[++index];
            } else {
                command.Arguments.emplace_back(argv[index]);
            }
        }
        if (command.Arguments.empty()) {
            break;
        }
    }
    if (index < argc || options.Commands.empty() || options.Commands.back().Arguments.empty()) {
        Fail(
            "usage: process_timer [--runs N] [--output FILE] -- LABEL [--input FILE] PROGRAM [ARG...] "
            "[-- LABEL [--input FILE] PROGRAM [ARG...] ...]");
    }
    return options;
}

void Report(const Options& options) {
    std::printf("%-14s %5s", "command", "runs");
    PrintMetricHeadings(MetricNames);
    std::printf("\n");
    std::vector<std::array<Summary, MetricCount>> summaries;
    for (const Command& command : options.Commands) {
        std::printf("%-14s %5zu", command.Label.c_str(), command.Samples[0].size());
        summaries.push_back(PrintSummaryCells(command.Samples));
        std::printf("\n");
    }

    // The first command is the reference.
    const std::string& referenceLabel = options.Commands.front().Label;
    for (std::size_t index = 1; index < options.Commands.size(); ++index) {
        PrintRatioLine(options.Commands[index].Label, referenceLabel, summaries[index], summaries.front(), MetricNames);
    }
    for (std::size_t index = 0; index < options.Commands.size(); ++index) {
        PrintMetricLines(options.Commands[index].Label, summaries[index],
                         index == 0 ? std::span<const Summary>() : summaries.front(), MetricNames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseArguments(argc, argv);
    for (const Command& command : options.Commands) {
        Measure(command, options.OutputPath);
    }
    const std::size_t commandCount = options.Commands.size();
    for (int run = 0; run < options.Runs; ++run) {
        for (std::size_t step = 0; step < commandCount; ++step) {
            Command& command = options.Commands[(static_cast<std::size_t>(run) + step) % commandCount];
            const Sample values = Measure(command, options.OutputPath);
            std::printf("run %s %d", command.Label.c_str(), run + 1);
            for (int metric = 0; metric < MetricCount; ++metric) {
                command.Samples[metric].push_back(values[metric]);
                std::printf(" %s %.3f", MetricNames[metric].Key, values[metric]);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    Report(options);
    return 0;
}
