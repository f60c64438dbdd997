// Measures how long X programs take to show their window and how much
// memory they peak at, several programs side by side on one X display.
//
// Usage: startup_probe [--runs N] [--settle-ms MS] [--timeout-ms MS] [--log FILE]
//                      LABEL PROGRAM TITLE [LABEL PROGRAM TITLE ...]
//
// The programs run one after another, alternating, N times each after one
// unmeasured warm-up run each (which fills the page and font caches). A run
// is timed from just before exec to the MapNotify of the first top-level
// window that the process maps (matched by _NET_WM_PID; its WM_NAME must be
// TITLE). The window is then left to draw for the settle time, closed with
// WM_DELETE_WINDOW (SIGTERM and then SIGKILL if it does not end) and the
// process's peak resident memory is read from wait4().
// Needs DISPLAY pointing at a server without a window manager, so that the
// program's window is a child of the root window.
// Prints a line "run LABEL INDEX startup_ms MS peak_mib MIB cpu_ms MS" per
// measured run, then a table and, for scripts, lines "metric LABEL NAME
// VALUE"; the ratios are of each program's medians to the last program's.

#include "bench/Summary.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using orbivane::bench::MetricName;
using orbivane::bench::PrintMetricHeadings;
using orbivane::bench::PrintMetricLines;
using orbivane::bench::PrintRatioLine;
using orbivane::bench::PrintSummaryCells;
using orbivane::bench::Summary;

constexpr int DefaultRuns = 15;
constexpr int DefaultSettleMilliseconds = 300;
constexpr int DefaultTimeoutMilliseconds = 20000;
constexpr int CloseGraceMilliseconds = 3000;
constexpr int TerminateGraceMilliseconds = 2000;
constexpr int PauseBetweenRunsMilliseconds = 50;
constexpr int ExecFailedExitCode = 127;
constexpr double KibibytesPerMebibyte = 1024.0;
constexpr double NanosecondsPerMillisecond = 1e6;
constexpr std::int64_t NanosecondsPerSecond = 1000000000;

// What one run yields, in this order in every table.
enum Metric { StartupMilliseconds, PeakMebibytes, CpuMilliseconds, MetricCount };

// The processor time (user and system, start to exit) is shown beside the
// wall-clock start-up because it barely moves when other processes compete
// for the processor.
constexpr MetricName MetricNames[MetricCount] = {
    {"startup_ms", "start-up ms"},
    {"peak_mib", "peak RSS MiB"},
    {"cpu_ms", "CPU ms to exit"},
};

using Sample = std::array<double, MetricCount>;

struct Program {
    std::string Label;
    std::string Path;
    std::string Title;
    std::array<std::vector<double>, MetricCount> Samples;
    int UncleanExits = 0;
};

struct RunResult {
    Sample Values;
    bool ClosedCleanly;
};

struct Options {
    int Runs = DefaultRuns;
    int SettleMilliseconds = DefaultSettleMilliseconds;
    int TimeoutMilliseconds = DefaultTimeoutMilliseconds;
    std::string LogPath = "/dev/null";
    std::vector<Program> Programs;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(2);
}

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

void SleepMilliseconds(int milliseconds) {
    const timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

class Display {
public:
    Display() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_)) {
            Fail("cannot open the X display named by DISPLAY");
        }
        // The programs must not inherit the probe's connection.
        fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int index = 0; index < screenNumber; ++index) {
            xcb_screen_next(&screens);
        }
        root_ = screens.data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        ReplyPointer<xcb_generic_error_t> error(
            xcb_request_check(connection_,
                              xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        if (error) {
            Fail("cannot watch the root window");
        }
        netWmPid_ = Intern("_NET_WM_PID");
        wmProtocols_ = Intern("WM_PROTOCOLS");
        wmDeleteWindow_ = Intern("WM_DELETE_WINDOW");
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int FileDescriptor() const { return xcb_get_file_descriptor(connection_); }

    // The next top-level window mapped, with the time it was seen; empty
    // when no map is waiting.
    std::optional<std::pair<xcb_window_t, std::int64_t>> NextTopLevelMap() {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
            const std::int64_t seen = MonotonicNanoseconds();
            ReplyPointer<xcb_generic_event_t> event(raw, &std::free);
            if ((event->response_type & ~0x80) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->event == root_ && !map->override_redirect) {
                return std::pair{map->window, seen};
            }
        }
        if (xcb_connection_has_error(connection_)) {
            Fail("lost the X display");
        }
        return std::nullopt;
    }

    std::optional<std::uint32_t> ProcessId(xcb_window_t window) {
        ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(std::uint32_t)) {
            return std::nullopt;
        }
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    std::string Name(xcb_window_t window) {
        ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    // What a window manager sends when the user closes the window.
    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    void Discard() {
        while (NextTopLevelMap()) {
        }
    }

private:
    xcb_atom_t Intern(const char* name) {
        ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_,
                                  xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        if (!reply) {
            Fail(std::string("cannot intern ") + name);
        }
        return reply->atom;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t netWmPid_;
    xcb_atom_t wmProtocols_;
    xcb_atom_t wmDeleteWindow_;
};

// Starts the program with its output sent to the log. Returns its process
// id and the moment just before exec.
std::pair<pid_t, std::int64_t> Start(const Program& program, const std::string& logPath) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Fail("pipe2 failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        char* const arguments[] = {const_cast<char*>(program.Path.c_str()), nullptr};
        const std::int64_t beforeExec = MonotonicNanoseconds();
        (void)!write(report[1], &beforeExec, sizeof beforeExec);
        execv(program.Path.c_str(), arguments);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(ExecFailedExitCode);
    }
    close(report[1]);
    std::int64_t beforeExec = 0;
    int execError = 0;
    const bool gotTime = read(report[0], &beforeExec, sizeof beforeExec) == sizeof beforeExec;
    // The pipe closes on a successful exec; anything more is exec's error.
    const bool execFailed = read(report[0], &execError, sizeof execError) == sizeof execError;
    close(report[0]);
    if (!gotTime || execFailed) {
        waitpid(child, nullptr, 0);
        Fail("cannot run " + program.Path + ": " + std::strerror(execError));
    }
    return {child, beforeExec};
}

// Waits up to the grace time for the process to end. Returns its status
// and resource use once it has ended.
std::optional<std::pair<int, rusage>> AwaitEnd(pid_t child, int graceMilliseconds) {
    const std::int64_t deadline = MonotonicNanoseconds() + std::int64_t{graceMilliseconds} * 1000000;
    do {
        int status = 0;
        rusage usage{};
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child) {
            return std::pair{status, usage};
        }
        if (ended < 0) {
            Fail("wait4 failed");
        }
        SleepMilliseconds(5);
    } while (MonotonicNanoseconds() < deadline);
    return std::nullopt;
}

std::pair<int, rusage> Stop(pid_t child, std::optional<xcb_window_t> window, Display& display) {
    if (window) {
        display.RequestClose(*window);
        if (auto end = AwaitEnd(child, CloseGraceMilliseconds)) {
            return *end;
        }
    }
    kill(child, SIGTERM);
    if (auto end = AwaitEnd(child, TerminateGraceMilliseconds)) {
        return *end;
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {status, usage};
}

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

RunResult Measure(const Program& program, const Options& options, Display& display) {
    display.Discard();
    const auto [child, beforeExec] = Start(program, options.LogPath);
    const std::int64_t deadline = beforeExec + std::int64_t{options.TimeoutMilliseconds} * 1000000;

    std::optional<xcb_window_t> window;
    std::int64_t mapped = 0;
    while (!window) {
        while (auto map = display.NextTopLevelMap()) {
            const std::optional<std::uint32_t> owner = display.ProcessId(map->first);
            if (owner && static_cast<pid_t>(*owner) == child) {
                window = map->first;
                mapped = map->second;
                break;
            }
        }
        if (window) {
            break;
        }
        const std::int64_t now = MonotonicNanoseconds();
        if (now >= deadline) {
            Stop(child, std::nullopt, display);
            Fail(program.Label + " mapped no window within the time-out");
        }
        if (int status = 0; waitpid(child, &status, WNOHANG) == child) {
            Fail(program.Label + " ended before it mapped a window");
        }
        pollfd watch{display.FileDescriptor(), POLLIN, 0};
        poll(&watch, 1, static_cast<int>(std::min<std::int64_t>((deadline - now) / 1000000 + 1, 50)));
    }

    const std::string name = display.Name(*window);
    if (name != program.Title) {
        Stop(child, window, display);
        Fail(program.Label + " mapped a window named \"" + name + "\", not \"" + program.Title + "\"");
    }
    SleepMilliseconds(options.SettleMilliseconds);
    const auto [status, usage] = Stop(child, window, display);
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    Sample values{};
    values[StartupMilliseconds] = static_cast<double>(mapped - beforeExec) / NanosecondsPerMillisecond;
    values[PeakMebibytes] = static_cast<double>(usage.ru_maxrss) / KibibytesPerMebibyte;
    values[CpuMilliseconds] = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return {values, clean};
}

int PositiveNumber(const char* text, const char* option) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 1000000) {
        Fail(std::string("bad value for ") + option + ": " + text);
    }
    return static_cast<int>(value);
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    int index = 1;
    for (; index + 1 < argc && std::strncmp(argv[index], "--", 2) == 0; index += 2) {
        const std::string option = argv[index];
        if (option == "--runs") {
            options.Runs = PositiveNumber(argv[index + 1], "--runs");
        } else if (option == "--settle-ms") {
            options.SettleMilliseconds = PositiveNumber(argv[index + 1], "--settle-ms");
        } else if (option == "--timeout-ms") {
            options.TimeoutMilliseconds = PositiveNumber(argv[index + 1], "--timeout-ms");
        } else if (option == "--log") {
            options.LogPath = argv[index + 1];
        } else {
            Fail("unknown option " + option);
        }
    }
    if ((argc - index) % 3 != 0 || argc - index == 0 || options.Runs == 0) {
        Fail(
            "usage: startup_probe [--runs N] [--settle-ms MS] [--timeout-ms MS] [--log FILE] "
            "LABEL PROGRAM TITLE [LABEL PROGRAM TITLE ...]");
    }
    for (; index < argc; index += 3) {
        options.Programs.push_back({argv[index], argv[index + 1], argv[index + 2], {}, 0});
    }
    return options;
}

void Report(const Options& options) {
    std::printf("%-10s %5s", "program", "runs");
    PrintMetricHeadings(MetricNames);
    std::printf("  %s\n", "unclean exits");
    std::vector<std::array<Summary, MetricCount>> summaries;
    for (const Program& program : options.Programs) {
        std::printf("%-10s %5zu", program.Label.c_str(), program.Samples[0].size());
        summaries.push_back(PrintSummaryCells(program.Samples));
        std::printf("  %d\n", program.UncleanExits);
    }

    // The last program is the reference.
    const std::size_t last = options.Programs.size() - 1;
    for (std::size_t index = 0; index < last; ++index) {
        PrintRatioLine(options.Programs[index].Label, options.Programs[last].Label, summaries[index], summaries[last],
                       MetricNames);
    }
    for (std::size_t index = 0; index < options.Programs.size(); ++index) {
        PrintMetricLines(options.Programs[index].Label, summaries[index],
                         index == last ? std::span<const Summary>() : summaries[last], MetricNames);
        std::printf("metric %s unclean_exits %d\n", options.Programs[index].Label.c_str(),
                    options.Programs[index].UncleanExits);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseArguments(argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        Fail("DISPLAY is not set");
    }
    Display display;
    // Warm-up: the first start of each program reads its libraries and
    // fonts from disk; it is not what a user who starts it again waits for.
    for (const Program& program : options.Programs) {
        Measure(program, options, display);
        SleepMilliseconds(PauseBetweenRunsMilliseconds);
    }
    for (int run = 0; run < options.Runs; ++run) {
        for (Program& program : options.Programs) {
            const RunResult result = Measure(program, options, display);
            program.UncleanExits += result.ClosedCleanly ? 0 : 1;
            std::printf("run %s %d", program.Label.c_str(), run + 1);
            for (int metric = 0; metric < MetricCount; ++metric) {
                program.Samples[metric].push_back(result.Values[metric]);
                std::printf(" %s %.3f", MetricNames[metric].Key, result.Values[metric]);
            }
            std::printf("%s\n", result.ClosedCleanly ? "" : " unclean");
            std::fflush(stdout);
            SleepMilliseconds(PauseBetweenRunsMilliseconds);
        }
    }
    Report(options);
    return 0;
}
