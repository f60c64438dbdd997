#include "toolkit/BusProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace orbivane::toolkit {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Far beyond any answer on a loaded machine, and far below "for good".
constexpr auto Patience = 1500ms;
constexpr auto GenerousLimit = 20s;

// A folder of its own for the test's sockets, removed afterwards.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbivane-bus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        Release();
        std::filesystem::remove_all(folder_);
    }

    // Ends the bus made last, for another in the same folder.
    void Release() {
        if (listener_ >= 0) {
            close(listener_);
            listener_ = -1;
        }
        for (const int queued : queued_) {
            close(queued);
        }
        queued_.clear();
        if (daemon_ > 0) {
            kill(daemon_, SIGCONT);
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
            daemon_ = 0;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::filesystem::remove(entry.path());
        }
    }

    // Whether a listener takes connections at path.
    static bool Listening(const std::string& path) {
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const bool listening = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return listening;
    }

    // A socket that takes connections and never says a word, as a stopped
    // daemon's does; its address.
    std::string SilentBus() {
        const std::string path = (folder_ / "silent").string();
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 8), 0);
        return "unix:path=" + path;
    }

    // A socket whose queue of connections is full, as a stopped daemon's
    // becomes, so that a further connect would wait; its address.
    std::string FullBus() {
        std::string bus = SilentBus();
        EXPECT_EQ(listen(listener_, 0), 0);
        const std::string path = bus.substr(bus.find('=') + 1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        for (int tries = 0; tries < 64; ++tries) {
            const int queued = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            queued_.push_back(queued);
            if (connect(queued, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                EXPECT_EQ(errno, EAGAIN);
                return bus;
            }
        }
        ADD_FAILURE() << "the queue never filled";
        return bus;
    }

    // A real session bus daemon of its own, stopped with SIGSTOP; its
    // address.
    std::string StoppedBus() {
        std::string bus = RunningBus();
        EXPECT_EQ(kill(daemon_, SIGSTOP), 0);
        return bus;
    }

    // A real session bus daemon of its own; its address.
    std::string RunningBus() {
        const std::string path = (folder_ / "bus").string();
        const std::string address = "--address=unix:path=" + path;
        const char* arguments[] = {"dbus-daemon", "--session", "--nofork", address.c_str(), nullptr};
        EXPECT_EQ(posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
        const auto deadline = Clock::now() + GenerousLimit;
        while (!Listening(path) && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(Listening(path));
        return "unix:path=" + path;
    }

    std::filesystem::path folder_;
    int listener_ = -1;
    std::vector<int> queued_;
    pid_t daemon_ = 0;
};

// A bus that takes the connection and says nothing, one that keeps the
// connection waiting, and a real daemon stopped before it authenticates.
TEST_F(BusTest, ASilentBusIsGivenUpAtTheDeadline) {
    struct Case {
        const char* Name;
        std::function<std::string()> Bus;
    };
    const Case cases[] = {
        {"silent socket",
         [this] {
             return SilentBus();
         }},
        {"full queue",
         [this] {
             return FullBus();
         }},
        {"stopped daemon",
         [this] {
             return StoppedBus();
         }},
    };
    for (const Case& each : cases) {
        const std::string bus = each.Bus();
        for (const bool lookUp : {false, true}) {
            const auto start = Clock::now();
            const BusAnswer answer =
                lookUp ? LookUpAccessibilityBus(bus, start + Patience).Answer : ProbeBus(bus, start + Patience);
            const auto waited = Clock::now() - start;
            EXPECT_EQ(answer, BusAnswer::Silent) << each.Name << ", look-up: " << lookUp;
            EXPECT_LT(waited, GenerousLimit) << each.Name << ", look-up: " << lookUp;
        }
        Release();
    }
}

TEST_F(BusTest, NoSocketIsUnreachable) {
    const std::string bus = "unix:path=" + (folder_ / "none").string();
    EXPECT_EQ(ProbeBus(bus, Clock::now() + Patience), BusAnswer::Unreachable);
    EXPECT_EQ(LookUpAccessibilityBus(bus, Clock::now() + Patience).Answer, BusAnswer::Unreachable);
    EXPECT_EQ(ProbeBus("tcp:host=localhost,port=1", Clock::now() + Patience), BusAnswer::Unreachable);
}

// A bus with no accessibility service answers at once that no one owns
// org.a11y.Bus, and does not start the one that its service files offer.
TEST_F(BusTest, ARunningBusAnswers) {
    const std::string bus = RunningBus();
    EXPECT_EQ(ProbeBus(bus, Clock::now() + GenerousLimit), BusAnswer::Answered);
    const AccessibilityBusLookup lookup = LookUpAccessibilityBus(bus, Clock::now() + GenerousLimit);
    EXPECT_EQ(lookup.Answer, BusAnswer::Answered);
    EXPECT_EQ(lookup.Address, std::nullopt);
}

}  // namespace
}  // namespace orbivane::toolkit
