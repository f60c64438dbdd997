// orbivane-cli in-process on any command line and any standard input: the
// arguments are the input's NUL-separated pieces, and the last piece is
// also what standard input holds. Whatever it is given, the run ends with
// 0, 1 or 2, and its messages never carry a control character, an invalid
// UTF-8 sequence or a C1 control to the terminal.
#include "cli/Cli.h"
#include "support/IersList.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Enough for a few thousand records; a range past it ends as a full disk
// would end it.
constexpr std::size_t LargestOutputBytes = 1 << 20;
constexpr std::int64_t FixedUnixTime = 1669550400;  // 2022-11-27 12:00:00 UTC

std::string LeapListPath() {
    static const std::string path = [] {
        char name[] = "/tmp/orbivane-fuzz-leap-seconds-XXXXXX";
        const int descriptor = mkstemp(name);
        const std::string_view text = orbivane::testing_support::IersList;
        if (descriptor < 0 || write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::abort();
        }
        close(descriptor);
        return std::string(name);
    }();
    return path;
}

// Valid UTF-8 with no C0 control but the line break, no DEL and no C1
// control.
bool IsSafeForATerminal(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
                return false;
            }
            ++index;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (length == 0 || index + length > text.size() ||
            (byte == 0xC2 && static_cast<unsigned char>(text[index + 1]) < 0xA0)) {
            return false;
        }
        for (std::size_t continuation = 1; continuation < length; ++continuation) {
            if ((static_cast<unsigned char>(text[index + continuation]) & 0xC0) != 0x80) {
                return false;
            }
        }
        index += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view standardInput = arguments.back();

    std::size_t written = 0;
    std::size_t inputRead = 0;
    std::string messages;
    const orbivane::cli::Environment environment{
        [&written](std::string_view bytes) {
            written += bytes.size();
            return written > LargestOutputBytes ? ENOSPC : 0;
        },
        [&messages](std::string_view bytes) {
            messages.append(bytes);
            return 0;
        },
        [&](char* buffer, std::size_t bufferSize) -> std::ptrdiff_t {
            const std::size_t count = std::min(bufferSize, standardInput.size() - inputRead);
            standardInput.copy(buffer, count, inputRead);
            inputRead += count;
            return static_cast<std::ptrdiff_t>(count);
        },
        [] { return FixedUnixTime; },
        LeapListPath(),
        false,
    };
    const int exitCode = orbivane::cli::RunCli(arguments, environment);
    if (exitCode < 0 || exitCode > 2) {
        std::fprintf(stderr, "exit code %d\n", exitCode);
        std::abort();
    }
    if (!IsSafeForATerminal(messages)) {
        std::fprintf(stderr, "unsafe message: %s\n", messages.c_str());
        std::abort();
    }
    return 0;
}
