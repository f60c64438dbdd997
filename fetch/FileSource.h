#pragma once

#include "fetch/Digest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbivane::fetch {

// A file read once, from its start to its end, in chunks of ChunkBytes:
// memory stays the same whatever the file's size. Each chunk also goes to
// the digest, when one is given, as it is read from the disk.
class FileSource {
public:
    static constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

    // Takes a path and a digest or nullptr; the digest must outlive the
    // source. Opens the file; Failure() says why when it cannot.
    FileSource(const std::string& path, Digest* digest);
    ~FileSource();
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // Returns the first chunk, without taking it: the next Next() returns
    // it again. Empty for an empty file, or after a failure.
    std::span<const std::byte> Peek();

    // Returns the next chunk, 1 to ChunkBytes bytes; empty at the end of
    // the file or after a failure.
    std::span<const std::byte> Next();

    // Reads what is left, so that the digest sees the whole file.
    void Drain();

    // Returns why the file could not be opened or read, in Portuguese, or
    // nothing when it could.
    const std::optional<std::string>& Failure() const { return Error; }

    // The file's descriptor, -1 when it could not be opened.
    int Descriptor() const { return File; }

private:
    std::span<const std::byte> ReadChunk();

    int File = -1;
    Digest* Hash;
    std::vector<std::byte> Buffer;
    std::size_t Filled = 0;
    bool Peeked = false;
    std::optional<std::string> Error;
};

}  // namespace orbivane::fetch
