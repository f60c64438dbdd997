#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

namespace orbivane::toolkit {

// Keeps Qt's start from making a runtime folder. While it starts, Qt looks
// for a Flatpak sandbox's flatpak-info in the user's runtime folder; where
// XDG_RUNTIME_DIR names no folder, Qt makes one to look in (the folder
// named, or /tmp/runtime-USER), leaves it behind when the program ends, and
// warns of it in English. A program that keeps no files wants neither, and
// it runs in no sandbox. While the guard is in force, where XDG_RUNTIME_DIR
// names no existing folder, the lookup is sent to a place in /proc where
// no folder can be made, so it finds nothing and makes nothing, and Qt's
// warnings of it are dropped. Where XDG_RUNTIME_DIR names a folder, or
// /proc is not there, nothing changes. End() puts the environment and the
// message handler back as they were. One at a time.
class RuntimeFolderGuard {
public:
    RuntimeFolderGuard();
    ~RuntimeFolderGuard();
    RuntimeFolderGuard(const RuntimeFolderGuard&) = delete;
    RuntimeFolderGuard& operator=(const RuntimeFolderGuard&) = delete;

    void End();

private:
    bool redirected_ = false;
    std::optional<std::string> runtimeFolder_;
    std::optional<std::string> temporaryFolder_;
};

}  // namespace orbivane::toolkit
