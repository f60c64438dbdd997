#include "support/IersList.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// The README's examples run as a reader would type them into bash, with
// orbivane-cli first on PATH, and compared with the text that the README
// shows under each: standard output and standard error as a terminal shows
// them, one after the other. The program's clock and its leap-second list
// are fixed: the present is 2026-12-16 14:36:53 UTC, and the list is
// Debian 12's tzdata 2025b (expiring 2026-06-28), shown under the path
// where tzdata installs it.

constexpr std::string_view PromptPrefix = "    $ ";
constexpr std::string_view BlockIndent = "    ";
constexpr std::string_view SystemZoneFolder = "/usr/share/zoneinfo";
// 2026-12-16 14:36:53 UTC.
constexpr std::int64_t ExamplesUnixTime = 1797431813;

struct Example {
    std::size_t Line;  // of its prompt, counted from 1
    std::string Command;
    std::string Shown;  // the lines under it, each with its line break
};

// An example is a line "    $ COMMAND" of an indented block, continued on
// the next line while it ends in a backslash; what it shows is the
// block's following lines up to the next prompt or the block's end.
std::vector<Example> ExamplesIn(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    std::vector<Example> examples;
    for (std::size_t index = 0; index < lines.size();) {
        if (!lines[index].starts_with(PromptPrefix)) {
            ++index;
            continue;
        }
        Example example{index + 1, lines[index].substr(PromptPrefix.size()), ""};
        while (example.Command.ends_with('\\') && index + 1 < lines.size()) {
            example.Command += "\n" + lines[++index];
        }
        ++index;
        while (index < lines.size() && lines[index].starts_with(BlockIndent) &&
               !lines[index].starts_with(PromptPrefix)) {
            example.Shown += lines[index].substr(BlockIndent.size()) + "\n";
            ++index;
        }
        examples.push_back(example);
    }
    return examples;
}

std::string Replaced(std::string text, const std::string& from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A folder of its own for the runs: bin/orbivane-cli, the list in
// zoneinfo/, and work/, where an example may write its files.
class ExampleFolder {
public:
    ExampleFolder() {
        char name[] = "/tmp/orbivane-readme-XXXXXX";
        root_ = mkdtemp(name);
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "zoneinfo");
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_symlink(ORBIVANE_FIXED_CLOCK_CLI, root_ / "bin" / "orbivane-cli");
        std::ofstream(root_ / "zoneinfo" / "leap-seconds.list") << orbivane::testing_support::IersList;
    }
    ~ExampleFolder() { std::filesystem::remove_all(root_); }
    ExampleFolder(const ExampleFolder&) = delete;
    ExampleFolder& operator=(const ExampleFolder&) = delete;

    // Takes a command line. Returns what bash writes for it, standard
    // output and error together, the list's folder shown as the system's.
    std::string Run(const std::string& command) const {
        const std::string script = "{ " + command + "\n} 2>&1";
        std::vector<std::string> environment = {
            "PATH=" + (root_ / "bin").string() + ":/usr/bin:/bin",
            "TZDIR=" + (root_ / "zoneinfo").string(),
            "ORBIVANE_TEST_UNIX_TIME=" + std::to_string(ExamplesUnixTime),
            "LC_ALL=C.UTF-8",
            "HOME=" + root_.string(),
        };
        // A sanitised build's options (the leaks of system libraries that
        // it lets pass) reach the program as they reach this test.
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                environment.push_back(std::string(name) + "=" + value);
            }
        }
        std::vector<char*> environmentPointers;
        environmentPointers.reserve(environment.size() + 1);
        for (std::string& entry : environment) {
            environmentPointers.push_back(entry.data());
        }
        environmentPointers.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        const std::string workFolder = (root_ / "work").string();
        const std::string bash = "/bin/bash";
        const std::string dashC = "-c";
        const std::string inWork = "cd \"$0\" && " + script;
        std::vector<char*> arguments{const_cast<char*>(bash.c_str()), const_cast<char*>(dashC.c_str()),
                                     const_cast<char*>(inWork.c_str()), const_cast<char*>(workFolder.c_str()), nullptr};
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, bash.c_str(), &actions, nullptr, arguments.data(), environmentPointers.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        std::string output;
        char buffer[4096];
        for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            output.append(buffer, static_cast<std::size_t>(count));
        }
        close(pipeEnds[0]);
        if (spawned != 0) {
            ADD_FAILURE() << "bash did not start";
            return {};
        }
        int status = 0;
        waitpid(child, &status, 0);
        return Replaced(output, (root_ / "zoneinfo").string(), SystemZoneFolder);
    }

private:
    std::filesystem::path root_;
};

TEST(ReadmeExamples, EachPrintsWhatTheReadmeShows) {
    std::ifstream file(ORBIVANE_README);
    ASSERT_TRUE(file) << ORBIVANE_README;
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<Example> examples = ExamplesIn(text.str());
    ASSERT_FALSE(examples.empty()) << "no example \"    $ orbivane-cli ...\" in " << ORBIVANE_README;
    const ExampleFolder folder;
    for (const Example& example : examples) {
        EXPECT_EQ(folder.Run(example.Command), example.Shown)
            << "README.md line " << example.Line << ": $ " << example.Command;
    }
}

}  // namespace
