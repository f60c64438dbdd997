#pragma once

#include "fetch/ContentStream.h"

namespace orbivane::fetch {

// Takes a source at the start of a gzip file and a sink. Inflates every
// member of the file (RFC 1952 lets members follow one another, as `cat
// a.gz b.gz` makes) into the sink; zlib checks each member's CRC-32 and
// length. Returns nothing when every member is whole and nothing follows
// the last; otherwise why not: truncated, corrupt, bytes after the end.
std::optional<std::string> InflateGzip(FileSource& source, const ContentSink& sink);

}  // namespace orbivane::fetch
