#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

namespace orbivane::toolkit {

// Exit code of a program that could not open its window.
inline constexpr int NoDisplayExitCode = 1;

// The one line (no line break) that tells why no window could be opened and
// what to do. programName names the program; platformVariable and
// displayVariable are the values of QT_QPA_PLATFORM and DISPLAY, nullptr
// when unset. Control characters in them are shown as "?".
std::string NoDisplayMessage(std::string_view programName, const char* platformVariable, const char* displayVariable);

// Guards the start of Qt's window system. While it is in force, Qt's
// messages are held back; a fatal one (the window system could not be
// reached, whatever the reason) ends the program at once with
// NoDisplayMessage on standard error and NoDisplayExitCode, rather than
// Qt's abort with a core file. End() hands the messages held back to the
// handler that was in place before, and puts it back. One at a time.
class PlatformStartupGuard {
public:
    // executablePath: the program's path, for its name; may be nullptr or
    // empty, and the program is then called "programa".
    explicit PlatformStartupGuard(const char* executablePath);
    ~PlatformStartupGuard();
    PlatformStartupGuard(const PlatformStartupGuard&) = delete;
    PlatformStartupGuard& operator=(const PlatformStartupGuard&) = delete;

    void End();

private:
    QtMessageHandler previousHandler_;
    bool ended_ = false;
};

}  // namespace orbivane::toolkit
