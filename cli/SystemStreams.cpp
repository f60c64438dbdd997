#include "cli/SystemStreams.h"

#include "cli/LeapSecondSource.h"
#include "fetch/Netrc.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view DumbTerminal = "dumb";

// A descriptor left non-blocking by whoever opened it refuses data while
// its reader is behind; the program then waits, as a blocking one would.
// Returns false when the wait itself fails, errno set.
bool WaitUntilWritable(int descriptor) {
    pollfd watched{descriptor, POLLOUT, 0};
    while (poll(&watched, 1, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Writes all of bytes, through short writes, interruptions and a full
// non-blocking descriptor. With SIGPIPE at its default a closed pipe ends
// the process here, quietly, as it ends every filter; with SIGPIPE ignored
// the write fails with EPIPE.
ByteSink DescriptorSink(int descriptor) {
    return [descriptor](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = write(descriptor, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(descriptor)) {
                    continue;
                }
                return errno;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    };
}

ByteSource DescriptorSource(int descriptor) {
    return [descriptor](char* buffer, std::size_t size) -> std::ptrdiff_t {
        while (true) {
            const ssize_t count = read(descriptor, buffer, size);
            if (count >= 0) {
                return count;
            }
            if (errno != EINTR) {
                return -errno;
            }
        }
    };
}

// A terminal shows reverse video unless it says it cannot (TERM=dumb) or
// its user asks for no colour or other attributes (NO_COLOR set, not empty,
// as no-color.org has it).
bool ShowsReverseVideo(int descriptor) {
    const char* const terminal = std::getenv("TERM");
    const char* const noColour = std::getenv("NO_COLOR");
    return isatty(descriptor) == 1 && (terminal == nullptr || std::string_view(terminal) != DumbTerminal) &&
           (noColour == nullptr || *noColour == '\0');
}

std::int64_t SystemUnixTime() {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

}  // namespace

Environment SystemEnvironment() {
    return {DescriptorSink(STDOUT_FILENO),
            DescriptorSink(STDERR_FILENO),
            DescriptorSource(STDIN_FILENO),
            SystemUnixTime,
            LeapSecondsListPath(std::getenv("TZDIR")),
            ShowsReverseVideo(STDOUT_FILENO),
            isatty(STDOUT_FILENO) == 1,
            {},
            std::getenv("SOURCE_DATE_EPOCH") == nullptr ? "" : std::getenv("SOURCE_DATE_EPOCH"),
            isatty(STDERR_FILENO) == 1,
            fetch::NetrcPath(std::getenv("NETRC"), std::getenv("HOME"))};
}

}  // namespace orbivane::cli
