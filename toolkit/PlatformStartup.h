#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

namespace orbivane::toolkit {

// Exit code of a program that could not open its window.
inline constexpr int NoDisplayExitCode = 1;

// The program's file name, the part of executablePath after its last "/";
// "programa" when executablePath is nullptr or empty.
std::string ProgramName(const char* executablePath);

// text with each control character shown as "?", for a line on standard
// error.
std::string Printable(std::string_view text);

// The one line (no line break) that tells why no window could be opened and
// what to do. programName names the program; platformVariable and
// displayVariable are the values of QT_QPA_PLATFORM and DISPLAY, nullptr
// when unset. Control characters in them are shown as "?".
std::string NoDisplayMessage(std::string_view programName, const char* platformVariable, const char* displayVariable);

// Whether platformVariable, the value of QT_QPA_PLATFORM (nullptr when
// unset), leaves Qt only desktop platforms to start: unset or empty (Qt
// then starts X11's or, in a Wayland session, Wayland's), or naming in
// each of its ";"-separated choices X11's platform (xcb) or one of
// Wayland's, in any case, whatever ":"-separated options follow.
bool NamesOnlyDesktopPlatforms(const char* platformVariable);

// The one line (no line break) that tells that the platform that
// QT_QPA_PLATFORM names opens no window on a desktop (a VNC server, a frame
// buffer, a screen in memory, ...) and what to do. programName names the
// program; platformVariable is the value of QT_QPA_PLATFORM. Control
// characters in them are shown as "?".
std::string NotADesktopMessage(std::string_view programName, std::string_view platformVariable);

// For a program that is a window on the desktop, before its application
// object is built: ends the program with NotADesktopMessage on standard
// error and NoDisplayExitCode unless QT_QPA_PLATFORM names only desktop
// platforms, and removes QT_QPA_GENERIC_PLUGINS from its environment, so
// that Qt loads no input plugin (touch over the network, raw devices) that
// the environment names. executablePath: the program's path, for its name;
// may be nullptr or empty, and the program is then called "programa".
void KeepToTheDesktop(const char* executablePath);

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
