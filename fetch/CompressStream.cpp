#include "fetch/CompressStream.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace orbivane::fetch {
namespace {

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// libarchive pulls the file through this, chunk by chunk; the chunk stays
// valid until the next call, as libarchive requires.
la_ssize_t ReadChunk(archive* /*reader*/, void* client, const void** buffer) {
    const auto chunk = static_cast<FileSource*>(client)->Next();
    *buffer = chunk.data();
    return static_cast<la_ssize_t>(chunk.size());
}

std::string CorruptReason(archive* reader) {
    const char* message = archive_error_string(reader);
    return std::string("o arquivo .Z está corrompido") +
           (message != nullptr ? " (libarchive: " + std::string(message) + ")" : std::string());
}

}  // namespace

// The compress filter and the raw format: libarchive takes the content as
// one entry, the decompressed stream itself. A file that is not compress
// passes the filter's bid untouched, so the filter that read it is checked.
std::optional<std::string> ExpandUnixCompress(FileSource& source, const ContentSink& sink) {
    const std::unique_ptr<archive, ArchiveFree> reader(archive_read_new());
    if (!reader) {
        return "não há memória para descomprimir o arquivo";
    }
    archive_read_support_filter_compress(reader.get());
    archive_read_support_format_raw(reader.get());
    archive_entry* entry = nullptr;
    if (archive_read_open(reader.get(), &source, nullptr, ReadChunk, nullptr) != ARCHIVE_OK ||
        archive_read_next_header(reader.get(), &entry) != ARCHIVE_OK) {
        return source.Failure() ? source.Failure() : CorruptReason(reader.get());
    }
    if (archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_COMPRESS) {
        return "o arquivo não está no formato .Z (compress)";
    }
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader.get(), &block, &size, &offset);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (status != ARCHIVE_OK) {
            return source.Failure() ? source.Failure() : CorruptReason(reader.get());
        }
        if (size > 0) {
            if (auto stop = sink({static_cast<const std::byte*>(block), size})) {
                return stop;
            }
        }
    }
    return source.Failure();
}

}  // namespace orbivane::fetch
