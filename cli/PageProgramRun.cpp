#include "cli/PageProgramRun.h"

#include "cli/OwnFolder.h"
#include "cli/SystemErrorText.h"
#include "pages/PageProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

extern char** environ;

namespace orbivane::cli {
namespace {

// Where the program lies from the folder of orbivane-cli: installed, then
// in the build tree.
constexpr std::array<std::string_view, 2> PageProgramFolders{"/" ORBIVANE_PAGE_PROGRAM_FOLDER "/", "/"};
constexpr std::string_view NoPage = "a página não foi desenhada: ";
constexpr std::size_t ReadChunk = std::size_t{1} << 16;

Refusal NoPageBecause(const std::string& why) {
    return Refusal{std::string(NoPage) + why, true};
}

// The file actions of the child: standard output the pipe's end, standard
// input and error /dev/null, every other descriptor closed (the pipe's own
// ends are close-on-exec).
class ChildDescriptors {
public:
    explicit ChildDescriptors(int pageWriter) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, pageWriter, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    }
    ~ChildDescriptors() { posix_spawn_file_actions_destroy(&actions_); }
    ChildDescriptors(const ChildDescriptors&) = delete;
    ChildDescriptors& operator=(const ChildDescriptors&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Reads the descriptor to its end into bytes, through interruptions.
// Returns 0, or the errno of the read that failed.
int ReadAll(int descriptor, std::string& bytes) {
    std::array<char, ReadChunk> chunk{};
    while (true) {
        const ssize_t count = read(descriptor, chunk.data(), chunk.size());
        if (count == 0) {
            return 0;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

// A process that ignores SIGCHLD (as it may inherit from whoever started
// it) has its children reaped by the kernel: waitpid then finds none and
// says nothing of how the child ended. Its default disposition is put back
// for the wait.
void WaitableChildren() {
    struct sigaction current {};
    if (sigaction(SIGCHLD, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        std::signal(SIGCHLD, SIG_DFL);
    }
}

// Waits for the child's end through interruptions. Returns its status, or
// nothing, errno set, when it cannot be known.
std::optional<int> WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    return status;
}

std::string SignalName(int signal) {
    const char* const name = sigabbrev_np(signal);
    return name == nullptr ? std::to_string(signal) : std::to_string(signal) + " (SIG" + name + ")";
}

}  // namespace

std::string InstalledPageProgram() {
    const std::string folder = OwnFolder();
    for (std::string_view relative : PageProgramFolders) {
        std::string path = folder + std::string(relative) + std::string(pages::PageProgramName);
        if (access(path.c_str(), F_OK) == 0) {
            return path;
        }
    }
    return folder + std::string(PageProgramFolders.front()) + std::string(pages::PageProgramName);
}

Refusable<pages::PageOutcome> RunPageProgram(const std::string& program, const pages::PageRequest& request,
                                             std::string& out) {
    std::vector<std::string> arguments = pages::PageRequestArguments(request);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        return NoPageBecause("não foi possível executar " + program + ": " + SystemErrorText(errno));
    }
    const auto [pageReader, pageWriter] = pipeEnds;
    WaitableChildren();
    pid_t child = 0;
    int started = 0;
    {
        const ChildDescriptors descriptors(pageWriter);
        started = posix_spawn(&child, program.c_str(), descriptors.Actions(), nullptr, argv.data(), environ);
    }
    close(pageWriter);
    if (started != 0) {
        close(pageReader);
        return NoPageBecause("não foi possível executar " + program + ": " + SystemErrorText(started));
    }
    std::string page;
    const int readError = ReadAll(pageReader, page);
    // Closed before the wait: a program still writing then ends at once.
    close(pageReader);
    const std::optional<int> ending = WaitFor(child);
    if (!ending) {
        return NoPageBecause("não foi possível saber como " + program + " terminou: " + SystemErrorText(errno));
    }
    if (readError != 0) {
        return NoPageBecause("não foi possível ler a página de " + program + ": " + SystemErrorText(readError));
    }
    const int status = *ending;
    if (WIFSIGNALED(status)) {
        return NoPageBecause(program + " terminou pelo sinal " + SignalName(WTERMSIG(status)));
    }
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::optional<pages::PageOutcome> outcome = pages::OutcomeOfExitCode(exitCode);
    if (!outcome) {
        return NoPageBecause(program + " terminou com o código " + std::to_string(exitCode));
    }
    if (*outcome == pages::PageOutcome::Drawn) {
        if (page.empty()) {
            return NoPageBecause(program + " não escreveu a página");
        }
        out.append(page);
    }
    return *outcome;
}

}  // namespace orbivane::cli
