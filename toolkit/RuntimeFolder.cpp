#include "toolkit/RuntimeFolder.h"

#include <QString>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orbivane::toolkit {
namespace {

constexpr char RuntimeFolderVariable[] = "XDG_RUNTIME_DIR";
constexpr char TemporaryFolderVariable[] = "TMPDIR";

// Qt falls back to a runtime folder in the temporary folder. This one
// exists wherever /proc is mounted, and no one, root included, can make a
// folder in it.
constexpr char FolderWhereNoneCanBeMade[] = "/proc/self/fdinfo";

// How Qt's warnings of the runtime folder begin, those of a failed system
// call (critical messages) included.
constexpr char RuntimeFolderWarningPrefix[] = "QStandardPaths: ";

QtMessageHandler& PreviousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void DropRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && text.startsWith(QLatin1String(RuntimeFolderWarningPrefix))) {
        return;
    }
    if (PreviousHandler() != nullptr) {
        PreviousHandler()(type, context, text);
    } else {
        qt_message_output(type, context, text);
    }
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

bool IsFolder(const std::string& path) {
    std::error_code unreadable;
    return std::filesystem::is_directory(path, unreadable);
}

}  // namespace

RuntimeFolderGuard::RuntimeFolderGuard()
    : runtimeFolder_(Variable(RuntimeFolderVariable)), temporaryFolder_(Variable(TemporaryFolderVariable)) {
    if ((runtimeFolder_ && !runtimeFolder_->empty() && IsFolder(*runtimeFolder_)) ||
        !IsFolder(FolderWhereNoneCanBeMade)) {
        return;
    }
    redirected_ = true;
    unsetenv(RuntimeFolderVariable);
    setenv(TemporaryFolderVariable, FolderWhereNoneCanBeMade, 1);
    PreviousHandler() = qInstallMessageHandler(DropRuntimeFolderWarnings);
}

RuntimeFolderGuard::~RuntimeFolderGuard() {
    End();
}

void RuntimeFolderGuard::End() {
    if (!redirected_) {
        return;
    }
    redirected_ = false;
    Restore(RuntimeFolderVariable, runtimeFolder_);
    Restore(TemporaryFolderVariable, temporaryFolder_);
    qInstallMessageHandler(PreviousHandler());
    PreviousHandler() = nullptr;
}

}  // namespace orbivane::toolkit
