/*
 * Decompresses a file through libarchive and hands out its content line by line. The constructor
 * opens the file and moves to its single raw entry; NextLine then scans the block between
 * position_ and end_ and asks NextChunk for another when it is used up. Faults go through Fail,
 * which also ends the stream. Since a fault and a normal end both stop the lines, callers must
 * check Failure after the last one.
 */
#include "formats/DecompressedStream.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace orbivane::formats {
namespace {

struct FilterName {
    int Code;
    const char* Name;
};

// The compressions read, by libarchive's filter code.
constexpr std::array<FilterName, 4> FilterNames{{
    {ARCHIVE_FILTER_NONE, ""},
    {ARCHIVE_FILTER_GZIP, "gzip"},
    {ARCHIVE_FILTER_COMPRESS, "compress"},
    {ARCHIVE_FILTER_BZIP2, "bzip2"},
}};

std::string OpenReason(int error) {
    switch (error) {
    case ENOENT:
        return "o arquivo não existe";
    case EACCES:
        return "não há permissão para ler o arquivo";
    case EISDIR:
        return "é uma pasta, não um arquivo";
    default:
        return std::string("não foi possível ler o arquivo: ") + std::strerror(error);
    }
}

std::string CorruptReason(archive* reader) {
    const char* message = archive_error_string(reader);
    // The message can be null, and a std::string must not be built from a null pointer.
    return std::string("o arquivo está corrompido ou cortado na compressão") +
           (message != nullptr ? " (libarchive: " + std::string(message) + ")" : std::string());
}

}  // namespace

void DecompressedStream::ArchiveFree::operator()(archive* reader) const {
    archive_read_free(reader);
}

// libarchive's raw format takes the content as one entry, the decompressed
// stream itself; its filters recognise the compression by its magic bytes,
// not by the file's name, and pass plain text through untouched.
DecompressedStream::DecompressedStream(const std::string& path) : reader_(archive_read_new()) {
    if (!reader_) {
        Fail("não há memória para ler o arquivo", true);
        return;
    }
    archive_read_support_filter_gzip(reader_.get());
    archive_read_support_filter_compress(reader_.get());
    archive_read_support_filter_bzip2(reader_.get());
    archive_read_support_format_raw(reader_.get());
    // The raw format does not take an empty file; this one does, and the header read below then
    // reports ARCHIVE_EOF.
    archive_read_support_format_empty(reader_.get());
    // The file is opened here, so that what the machine refuses (no such
    // file, no permission, a folder) is told apart from what libarchive
    // finds wrong in the content.
    file_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // Opening a folder read-only succeeds, so only fstat reveals it. No call has failed then and
    // errno means nothing, which is why EISDIR is supplied by hand.
    if (file_ < 0 || fstat(file_, &status) != 0 || S_ISDIR(status.st_mode)) {
        Fail(OpenReason(file_ < 0 || !S_ISDIR(status.st_mode) ? errno : EISDIR), true);
        return;
    }
    archive_entry* entry = nullptr;
    if (archive_read_open_fd(reader_.get(), file_, ChunkBytes) != ARCHIVE_OK) {
        Fail(CorruptReason(reader_.get()), false);
        return;
    }
    const int header = archive_read_next_header(reader_.get(), &entry);
    // Empty content is an end without a failure: NextLine gives nothing from the first call.
    if (header == ARCHIVE_EOF) {
        ended_ = true;
        return;
    }
    if (header != ARCHIVE_OK && header != ARCHIVE_WARN) {
        Fail(CorruptReason(reader_.get()), false);
        return;
    }
    const int filter = archive_filter_code(reader_.get(), 0);
    for (const FilterName& name : FilterNames) {
        if (name.Code == filter) {
            compression_ = name.Name;
        }
    }
}

DecompressedStream::~DecompressedStream() {
    // Members are destroyed after this body, so the reader is freed by hand while the descriptor
    // it reads from is still open.
    reader_.reset();
    if (file_ >= 0) {
        close(file_);
    }
}

void DecompressedStream::Fail(std::string why, bool ofTheMachine) {
    failure_ = std::move(why);
    failureOfTheMachine_ = ofTheMachine;
    // Keeps NextLine from asking for data from a reader that has failed or was never created.
    ended_ = true;
}

// Call only when the current block is used up: libarchive owns the block and may reuse it on the
// next read.
bool DecompressedStream::NextChunk() {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = archive_read_data_block(reader_.get(), &block, &size, &offset);
        if (status == ARCHIVE_EOF) {
            ended_ = true;
            return false;
        }
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            Fail(CorruptReason(reader_.get()), false);
            return false;
        }
        // An empty block is not the end, so the loop reads on; true means at least one new byte.
        if (size > 0) {
            position_ = static_cast<const char*>(block);
            end_ = position_ + size;
            return true;
        }
    }
}

// Most lines lie whole inside a chunk and are given where they lie; only a
// line cut by a chunk's end is copied, into carried_.
std::optional<std::string_view> DecompressedStream::NextLine() {
    // Cleared only now because the line given last time was a view into carried_.
    if (carriedGiven_) {
        carried_.clear();
        carriedGiven_ = false;
    }
    for (;;) {
        if (position_ != end_) {
            const auto* newline =
                static_cast<const char*>(std::memchr(position_, '\n', static_cast<std::size_t>(end_ - position_)));
            if (newline != nullptr) {
                std::string_view line(position_, static_cast<std::size_t>(newline - position_));
                position_ = newline + 1;
                // With "AR A" carried and "BCD" before the newline here, the line becomes "AR
                // ABCD". An empty rest is fine too: the newline was the block's first byte.
                if (!carried_.empty()) {
                    carried_.append(line);
                    line = carried_;
                    carriedGiven_ = true;
                }
                // Tested after the join, since the "\r" may have ended the previous block.
                if (!line.empty() && line.back() == '\r') {
                    line.remove_suffix(1);
                }
                ++line_;
                return line;
            }
            carried_.append(position_, end_);
            position_ = end_;
            // Checked before more is fetched, so content without newlines cannot fill the memory.
            if (carried_.size() > LongestLine) {
                Fail("a linha " + std::to_string(line_ + 1) + " é longa demais para um arquivo RINEX ou SP3", false);
                return std::nullopt;
            }
        }
        if (ended_ || !NextChunk()) {
            // After a fault the unfinished line is dropped, so a cut record is not taken for a
            // whole one. At a normal end it is the last line, written without a newline.
            if (carried_.empty() || failure_) {
                return std::nullopt;
            }
            carriedGiven_ = true;
            ++line_;
            std::string_view line = carried_;
            if (line.back() == '\r') {
                line.remove_suffix(1);
            }
            return line;
        }
    }
}

}  // namespace orbivane::formats
