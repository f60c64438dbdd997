/*
 * Reads a file in order into one reused buffer, so a span from Peek or Next holds its bytes only
 * until the next read. ReadChunk does all the reading and feeds the digest; a peeked chunk is
 * handed out again without a second read or hash. The first failure stays in Error, and later
 * reads then come back empty.
 */
#include "fetch/FileSource.h"

#include "fetch/SystemReason.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orbivane::fetch {

FileSource::FileSource(const std::string& path, Digest* digest)
    : File(open(path.c_str(), O_RDONLY | O_CLOEXEC)), Hash(digest), Buffer(ChunkBytes) {
    if (File < 0) {
        Error = SystemReason("não foi possível abrir o arquivo", errno);
    }
}

FileSource::~FileSource() {
    if (File >= 0) {
        close(File);
    }
}

std::span<const std::byte> FileSource::Peek() {
    if (!Peeked) {
        ReadChunk();
        Peeked = true;
    }
    return {Buffer.data(), Filled};
}

std::span<const std::byte> FileSource::Next() {
    if (Peeked) {
        Peeked = false;
        return {Buffer.data(), Filled};
    }
    return ReadChunk();
}

void FileSource::Drain() {
    // An empty chunk also follows a failure, so Failure() tells the two endings apart.
    while (!Next().empty()) {
    }
}

// Fills the buffer as far as the file goes: a short read is not yet the
// end (a pipe, a signal), only a read of nothing is.
std::span<const std::byte> FileSource::ReadChunk() {
    Filled = 0;
    if (Error) {
        return {};
    }
    while (Filled < Buffer.size()) {
        const ssize_t got = read(File, Buffer.data() + Filled, Buffer.size() - Filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Error = SystemReason("não foi possível ler o arquivo", errno);
            // Drops what this call had already read, so a failed chunk is neither returned nor
            // hashed.
            Filled = 0;
            return {};
        }
        if (got == 0) {
            break;
        }
        Filled += static_cast<std::size_t>(got);
    }
    if (Hash != nullptr) {
        Hash->Add({Buffer.data(), Filled});
    }
    return {Buffer.data(), Filled};
}

}  // namespace orbivane::fetch
