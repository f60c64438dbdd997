#include "toolkit/DBusWire.h"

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
#include <string>
#include <thread>

namespace orbivane::toolkit {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Far beyond any answer on a loaded machine, and far below "for good".
constexpr auto Patience = 1500ms;
constexpr auto GenerousLimit = 20s;

TEST(UnixSocketOf, FindsTheFirstUnixSocketOfAnAddress) {
    struct Case {
        const char* Address;
        std::optional<std::string> Socket;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
        {"unix:guid=1234,path=/tmp/a%20b%2c", "/tmp/a b,"},
        {"unix:abstract=/tmp/dbus-X,guid=1", std::string(1, '\0') + "/tmp/dbus-X"},
        {"tcp:host=localhost,port=1;unix:path=/second", "/second"},
        {"tcp:host=localhost,port=1", std::nullopt},
        {"unix:path=/broken%2", std::nullopt},
        {"unix:path=/broken%zz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(UnixSocketOf(each.Address), each.Socket) << each.Address;
    }
}

// A folder of its own for the test's sockets, removed afterwards.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbivane-bus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (listener_ >= 0) {
            close(listener_);
        }
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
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

    // A real session bus daemon of its own; its address.
    std::string RunningBus() {
        const std::string path = (folder_ / "bus").string();
        const std::string address = "--address=unix:path=" + path;
        const char* arguments[] = {"dbus-daemon", "--session", "--nofork", address.c_str(), nullptr};
        EXPECT_EQ(posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
        const auto deadline = Clock::now() + GenerousLimit;
        while (!std::filesystem::exists(path) && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(std::filesystem::exists(path));
        return "unix:path=" + path;
    }

    std::filesystem::path folder_;
    int listener_ = -1;
    pid_t daemon_ = 0;
};

TEST_F(BusTest, ASilentBusIsGivenUpAtTheDeadline) {
    const std::string bus = SilentBus();
    for (const bool lookUp : {false, true}) {
        const auto start = Clock::now();
        const BusAnswer answer =
            lookUp ? LookUpAccessibilityBus(bus, start + Patience).Answer : ProbeBus(bus, start + Patience);
        const auto waited = Clock::now() - start;
        EXPECT_EQ(answer, BusAnswer::Silent) << "look-up: " << lookUp;
        EXPECT_GE(waited, Patience - 10ms) << "look-up: " << lookUp;
        EXPECT_LT(waited, GenerousLimit) << "look-up: " << lookUp;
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
