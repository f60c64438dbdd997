/*
 * Feeds a file's content to a sink through the decompressor its compression calls for, or chunk by
 * chunk as it is when there is none.
 */
#include "fetch/ContentStream.h"

#include "fetch/CompressStream.h"
#include "fetch/GzipStream.h"

namespace orbivane::fetch {

std::optional<std::string> Decompress(FileSource& source, Compression compression, const ContentSink& sink) {
    switch (compression) {
    case Compression::Gzip:
        return InflateGzip(source, sink);
    case Compression::UnixCompress:
        return ExpandUnixCompress(source, sink);
    case Compression::None:
        break;
    }
    for (auto chunk = source.Next(); !chunk.empty(); chunk = source.Next()) {
        if (auto stop = sink(chunk)) {
            return stop;
        }
    }
    // An empty chunk ends the loop on failure too, so the source is asked which it was.
    return source.Failure();
}

}  // namespace orbivane::fetch
