#pragma once

#include <curl/curl.h>

#include <string>

namespace orbivane::fetch {

// What one attempt at an archive came to.
enum class Verdict {
    Body,       // a whole body arrived: verify it
    NotHere,    // the archive does not have the file: try the next one
    Transient,  // worth another try at the same archive, after a wait
    StartOver,  // the server did not take the resumed range: from byte 0
    Failure,    // this archive fails for this file: try the next one
};

struct AttemptVerdict {
    Verdict Kind = Verdict::Failure;
    std::string Reason;  // in Portuguese, for anything but Body
};

// Takes libcurl's result of a transfer, the last response code (HTTP
// status, or FTP reply) and whether the transfer was FTP. Returns what the
// attempt came to.
AttemptVerdict JudgeAttempt(CURLcode code, long response, bool ftp);

}  // namespace orbivane::fetch
