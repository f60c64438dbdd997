#include "toolkit/AccessibilityBus.h"

#include "toolkit/BusProbe.h"
#include "toolkit/PlatformStartup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// Qt's accessibility bridge connects to its bus while the first window is
// made, on the one thread, with no limit: a bus daemon that is stopped
// rather than gone would hold the window back for as long as it stays
// stopped. So the bus is asked first, with a deadline, where Qt will look
// for it: AT_SPI_BUS_ADDRESS overrides everything; else the session bus's
// org.a11y.Bus names it (on X11 the same launcher also names it in a
// property of the screen, which Qt reads as well).

namespace orbivane::toolkit {
namespace {

constexpr char AccessibilityBusVariable[] = "AT_SPI_BUS_ADDRESS";
constexpr char SessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char RuntimeFolderVariable[] = "XDG_RUNTIME_DIR";
// Where the session bus listens when its address is not given, as libdbus
// looks for it.
constexpr char RuntimeFolderBus[] = "/bus";

// A bus address that every connection is refused at once: a path in /proc
// where no socket can be. Qt, given it, finds no bus and goes on without
// accessibility, without a word.
constexpr char RefusingBus[] = "unix:path=/proc/self/no-accessibility-bus";

std::optional<std::string> SessionBusAddress() {
    const char* address = std::getenv(SessionBusVariable);
    if (address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtimeFolder = std::getenv(RuntimeFolderVariable);
    if (runtimeFolder == nullptr || *runtimeFolder == '\0') {
        return std::nullopt;
    }
    const std::string socket = std::string(runtimeFolder) + RuntimeFolderBus;
    std::error_code unreadable;
    if (!std::filesystem::is_socket(socket, unreadable)) {
        return std::nullopt;
    }
    return "unix:path=" + socket;
}

// Whether the accessibility bus that Qt would use, if any, is silent.
bool AccessibilityBusSilent(Deadline deadline) {
    const char* given = std::getenv(AccessibilityBusVariable);
    if (given != nullptr && *given != '\0') {
        return ProbeBus(given, deadline) == BusAnswer::Silent;
    }
    const std::optional<std::string> session = SessionBusAddress();
    if (!session) {
        return false;
    }
    const AccessibilityBusLookup lookup = LookUpAccessibilityBus(*session, deadline);
    if (lookup.Answer == BusAnswer::Silent) {
        return true;
    }
    return lookup.Address && ProbeBus(*lookup.Address, deadline) == BusAnswer::Silent;
}

}  // namespace

std::string SilentAccessibilityBusMessage(std::string_view programName) {
    return Printable(programName) +
           ": o barramento de acessibilidade (AT-SPI) não respondeu; a janela abre sem acessibilidade para leitores "
           "de tela.";
}

void KeepAccessibilityBusFromHolding(const char* executablePath) {
    if (!AccessibilityBusSilent(std::chrono::steady_clock::now() + AccessibilityBusPatience)) {
        return;
    }
    setenv(AccessibilityBusVariable, RefusingBus, 1);
    const std::string line = SilentAccessibilityBusMessage(ProgramName(executablePath));
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace orbivane::toolkit
