#pragma once

#include "fetch/ContentStream.h"

namespace orbivane::fetch {

// Takes a source at the start of a Unix compress (".Z", LZW) file and a
// sink. Expands the file into the sink through libarchive. Returns nothing
// when libarchive read it to its end without fault; otherwise why not.
// The format has no checksum and no length, so a file cut at a code's
// boundary is not told apart from a whole one: the content's head catches
// the files that are not the product, a checksum list the rest.
std::optional<std::string> ExpandUnixCompress(FileSource& source, const ContentSink& sink);

}  // namespace orbivane::fetch
