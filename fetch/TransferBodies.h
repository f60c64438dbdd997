#pragma once

#include <cstddef>

namespace orbivane::fetch {

// libcurl's write callbacks (CURLOPT_WRITEFUNCTION), their user data a
// Job (fetch/FileJob.h). Each returns the bytes taken, or 0 to stop the
// transfer.

// A checksum list, into the job's ListBody; at most 16 MiB.
std::size_t WriteListBody(char* data, std::size_t size, std::size_t count, void* job);

// A file's body, into the job's partial at the job's offset, counted
// against its Largest and into its Received; a local write fault or a file
// too large is noted in the job.
std::size_t WriteFileBody(char* data, std::size_t size, std::size_t count, void* job);

}  // namespace orbivane::fetch
