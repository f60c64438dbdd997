#pragma once

#include "fetch/FileJob.h"
#include "fetch/ProductCheck.h"

#include <curl/curl.h>

#include <future>
#include <optional>

namespace orbivane::fetch {

// The check of a file (and the flush to disk of a body) takes longer than
// the transfer of several files: each runs on a thread of its own, beside
// the transfer loop, and wakes the loop's multi handle when done. The job
// is not touched by the loop meanwhile.

// Takes a job whose file is in place. Returns whether it is the product
// (Refusal empty) or why not.
std::future<Verification> LookInPlace(Job& job, CURLM* wake);

// Takes a job whose body is whole in its partial, and its checksum when
// the archive's list gives one. Checks the partial and, when it is good,
// flushes it and renames it into place. Returns the refusal, or the fault
// that kept a good file from its place, or neither.
std::future<Verification> VerifyAndPlace(Job& job, std::optional<Checksum> checksum, CURLM* wake);

}  // namespace orbivane::fetch
