#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct archive;

namespace orbivane::formats {

// A file read line by line through its compression (gzip, Unix compress,
// bzip2, or none), in chunks of ChunkBytes, keeping only the current line:
// constant memory, whatever the file's size.
class DecompressedStream {
public:
    static constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;
    // A line longer than this is no line of the formats read: the stream
    // stops there rather than hold it.
    static constexpr std::size_t LongestLine = std::size_t{64} * 1024;

    // Takes a file's path. Opens it and reads the compression's head.
    explicit DecompressedStream(const std::string& path);
    ~DecompressedStream();
    DecompressedStream(const DecompressedStream&) = delete;
    DecompressedStream& operator=(const DecompressedStream&) = delete;

    // Returns the next line without its "\n" or "\r\n"; valid until the
    // next call. Nothing at the end of the content, or at a fault (see
    // Failure).
    std::optional<std::string_view> NextLine();

    // Returns the number of the line that NextLine last gave, from 1; 0
    // before the first.
    std::int64_t LineNumber() const { return line_; }

    // Returns why the content could not be read whole, in Portuguese: the
    // file cannot be opened, is corrupt or cut inside its compression, or
    // holds a line past LongestLine; nothing while all is well.
    const std::optional<std::string>& Failure() const { return failure_; }

    // Returns whether the failure is the machine's (the file could not be
    // opened or read) rather than the content's.
    bool FailureOfTheMachine() const { return failureOfTheMachine_; }

    // Returns the compression: "gzip", "compress", "bzip2", or empty.
    const std::string& Compression() const { return compression_; }

private:
    bool NextChunk();
    void Fail(std::string why, bool ofTheMachine);

    struct ArchiveFree {
        void operator()(archive* reader) const;
    };
    int file_ = -1;
    std::unique_ptr<archive, ArchiveFree> reader_;
    const char* position_ = nullptr;
    const char* end_ = nullptr;
    std::string carried_;  // the start of a line that runs past a chunk's end
    bool carriedGiven_ = false;
    bool ended_ = false;
    std::int64_t line_ = 0;
    std::optional<std::string> failure_;
    bool failureOfTheMachine_ = false;
    std::string compression_;
};

}  // namespace orbivane::formats
