/*
 * Keeps a download in a locked partial file until it is whole. Open must return Locked before
 * bytes are written or committed, since the other methods work on the descriptor and path it
 * stores. Commit, Discard and Release act on the path first and close last, because closing the
 * descriptor is what drops the lock.
 */
#include "fetch/PartialFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace orbivane::fetch {

namespace {

std::string SystemReason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Flushes the folder's entry, which fsync of the file alone does not cover, so that the rename
// outlasts a power cut. A failure goes unreported: the file is already in place.
void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

std::string PartialPathOf(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / ("." + name + ".part")).string();
}

PartialFile::~PartialFile() {
    Close();
}

PartialFile::Opening PartialFile::Open(const std::string& path, std::string& reason) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        reason = "não foi possível criar a pasta de " + path + ": " + error.message();
        return Opening::Fault;
    }
    // Another run may rename or remove the partial between our open and
    // our lock; the lock counts only while the path still names our file.
    for (;;) {
        // No O_TRUNC: the bytes of an earlier run stay, to be resumed, and the lock is not yet
        // held here.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            reason = SystemReason("não foi possível abrir " + path, errno);
            return Opening::Fault;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, since close may change errno.
            const int lockError = errno;
            ::close(descriptor);
            if (lockError == EWOULDBLOCK) {
                return Opening::Busy;
            }
            reason = SystemReason("não foi possível travar " + path, lockError);
            return Opening::Fault;
        }
        struct stat opened {};
        struct stat named {};
        // If another run renames its partial between the open and the lock, the path names nothing
        // or another inode; the loop then opens again, and O_CREAT makes a new file where none is
        // left.
        if (::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            descriptor_ = descriptor;
            path_ = path;
            return Opening::Locked;
        }
        ::close(descriptor);
    }
}

std::uint64_t PartialFile::Size() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::string> PartialFile::WriteAt(const char* bytes, std::size_t count, std::uint64_t offset) {
    while (count > 0) {
        // A write may be short: of 100 bytes for offset 500, if 60 are taken, the next turn writes
        // 40 at 560.
        const ssize_t written = ::pwrite(descriptor_, bytes, count, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemReason("não foi possível escrever " + path_, errno);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
        offset += static_cast<std::uint64_t>(written);
    }
    return std::nullopt;
}

std::optional<std::string> PartialFile::StartOver() {
    // Truncating keeps the same inode, and so the lock, which removing and recreating the file
    // would lose.
    if (::ftruncate(descriptor_, 0) != 0) {
        return SystemReason("não foi possível esvaziar " + path_, errno);
    }
    return std::nullopt;
}

std::optional<std::string> PartialFile::Commit(const std::string& finalPath) {
    // Must come before the rename, or a crash could leave the final name on a file whose bytes
    // never reached the disk. When either step fails, the partial stays open and locked.
    if (::fsync(descriptor_) != 0) {
        return SystemReason("não foi possível gravar " + path_, errno);
    }
    if (::rename(path_.c_str(), finalPath.c_str()) != 0) {
        return SystemReason("não foi possível pôr " + finalPath + " no lugar", errno);
    }
    SyncFolderOf(finalPath);
    Close();
    return std::nullopt;
}

void PartialFile::Discard() {
    // Without an open file the path may belong to another run, so nothing is removed.
    if (IsOpen()) {
        ::unlink(path_.c_str());
    }
    Close();
}

void PartialFile::Release() {
    if (IsOpen() && Size() == 0) {
        ::unlink(path_.c_str());
    }
    Close();
}

void PartialFile::Close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        // Makes a second Close harmless, such as the destructor's after Commit.
        descriptor_ = -1;
    }
}

}  // namespace orbivane::fetch
