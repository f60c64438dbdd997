#pragma once

#include "fetch/FetchRequest.h"
#include "fetch/PartialFile.h"
#include "fetch/Settling.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <string>

namespace orbivane::fetch {

using Clock = std::chrono::steady_clock;

// Where a file is: due to go on, its copy in place being checked, its
// folder's checksum list or its body in transfer, its body being checked,
// or settled.
enum class Stage { Waiting, Looking, Listing, Transferring, Verifying, Settled };

// What became of a file in place or a body: refused, or good (a body
// then renamed into place).
struct Verification {
    std::optional<std::string> Refusal;  // why the file is not the product
    std::optional<std::string> Fault;    // why a good file could not be put in place
};

// One wanted file as it goes through the archives.
struct Job {
    std::size_t Index = 0;
    const WantedFile* Wanted = nullptr;
    std::string FinalPath;
    std::string PartPath;
    PartialFile Partial;
    Stage Now = Stage::Waiting;
    Clock::time_point Due{};
    std::size_t ArchiveAt = 0;
    int Attempts = 0;  // at the archive at hand
    int StartOvers = 0;
    bool RetriedFromZero = false;
    bool LookedInPlace = false;
    ArchiveTally Tally;
    // The transfer at hand.
    CURL* Easy = nullptr;
    std::string ListKey;
    std::string ListBody;
    bool Ftp = false;
    bool BodyJudged = false;
    bool Keeping = false;
    std::uint64_t ResumedFrom = 0;
    std::uint64_t Offset = 0;
    std::optional<std::string> WriteFault;
    bool TooLarge = false;
    std::uint64_t Largest = 0;          // of a file's bytes
    std::uint64_t* Received = nullptr;  // the run's count of bytes received
    std::future<Verification> Verifying;
};

}  // namespace orbivane::fetch
