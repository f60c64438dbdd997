#include "fetch/ContentStream.h"
#include "fetch/FileSource.h"
#include "fetch/ProductCheck.h"
#include "fetch/SystemReason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orbivane::fetch {
namespace {

// mkstemp's pattern after the final name: the temporary lies in the same
// folder, so that the rename into place is atomic.
constexpr std::string_view TemporarySuffix = ".tmp.XXXXXX";

// The permission bits that the decompressed file takes from the
// compressed one (not set-user-ID and the like).
constexpr mode_t PermissionBits = 0777;

std::optional<std::string> WriteAll(int file, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return SystemReason("não foi possível gravar o arquivo descomprimido", errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// A temporary file that is removed unless it was renamed into place.
class Temporary {
public:
    // Takes mkstemp's pattern; Failure() says why when no file was made.
    explicit Temporary(const std::string& pattern) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        File = mkostemp(name.data(), O_CLOEXEC);
        Path.assign(name.data());
        if (File < 0) {
            Error = SystemReason("não foi possível criar o arquivo descomprimido", errno);
        }
        Made = File >= 0;
    }
    ~Temporary() {
        if (File >= 0) {
            close(File);
        }
        if (Made && !Kept) {
            unlink(Path.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int Descriptor() const { return File; }
    const std::optional<std::string>& Failure() const { return Error; }

    // Takes the folder and the final path. Flushes the file to the disk,
    // closes it, renames it into place and flushes the folder, so that
    // after a crash the final name holds the whole file or what it held
    // before.
    std::optional<std::string> Keep(const std::string& folder, const std::string& target) {
        const bool synced = fsync(File) == 0;
        const int syncError = errno;
        const bool closed = close(File) == 0;
        const int closeError = errno;
        File = -1;
        if (!synced || !closed) {
            return SystemReason("não foi possível gravar o arquivo descomprimido", synced ? closeError : syncError);
        }
        if (rename(Path.c_str(), target.c_str()) != 0) {
            return SystemReason("não foi possível pôr o arquivo descomprimido no lugar", errno);
        }
        Kept = true;
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            fsync(directory);
            close(directory);
        }
        return std::nullopt;
    }

private:
    std::string Path;
    int File = -1;
    bool Made = false;
    bool Kept = false;
    std::optional<std::string> Error;
};

}  // namespace

// The decompressed file takes the compressed one's permissions, not
// mkstemp's 0600: it is as much the user's product as the file it came
// from. A folder that keeps no permissions (a FAT stick) refuses fchmod;
// the file is still good, so that refusal is let pass.
std::optional<std::string> WriteUncompressed(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const Compression compression = CompressionOf(name);
    if (compression == Compression::None) {
        return std::string("o arquivo não está comprimido");
    }
    FileSource source(path, nullptr);
    struct stat status {};
    if (source.Failure()) {
        return source.Failure();
    }
    if (fstat(source.Descriptor(), &status) != 0) {
        return SystemReason("não foi possível ler o arquivo", errno);
    }
    const std::string target = (slash == std::string::npos ? std::string() : folder) + UncompressedName(name);
    Temporary temporary(target + std::string(TemporarySuffix));
    if (temporary.Failure()) {
        return temporary.Failure();
    }
    fchmod(temporary.Descriptor(), status.st_mode & PermissionBits);
    const int file = temporary.Descriptor();
    if (auto fault = Decompress(source, compression,
                                [file](std::span<const std::byte> bytes) { return WriteAll(file, bytes); })) {
        return fault;
    }
    return temporary.Keep(folder, target);
}

}  // namespace orbivane::fetch
