#pragma once

#include "fetch/FileSource.h"
#include "fetch/ProductCheck.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace orbivane::fetch {

// Where decompressed content goes, chunk by chunk: takes the next bytes
// (1 or more) and returns nothing to go on, or, in Portuguese, why to stop
// (a disk that is full).
using ContentSink = std::function<std::optional<std::string>(std::span<const std::byte>)>;

// Takes a source at the start of its file, the file's compression and a
// sink. Decompresses the whole file into the sink (a file that is not
// compressed goes as it is). Returns nothing when the content was whole
// and well formed; otherwise why not, in Portuguese: the source's failure,
// the sink's, or a truncated or corrupt file.
std::optional<std::string> Decompress(FileSource& source, Compression compression, const ContentSink& sink);

}  // namespace orbivane::fetch
