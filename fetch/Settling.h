#pragma once

#include "fetch/FetchRequest.h"

#include <cstdint>
#include <string>

namespace orbivane::fetch {

// What the archives said of a file that none of them gave.
struct ArchiveTally {
    bool AnyFailed = false;   // an archive failed, rather than not having it
    std::string LastFailure;  // the last failure, naming its archive
};

struct Settlement {
    Outcome Result = Outcome::Failed;
    std::string Reason;  // in Portuguese
};

// Takes the wanted file, what the archives said of it and the present (on
// the clock of wanted.UsualPublication). Returns its outcome: Failed when
// an archive failed; else, on no archive, NotYetPublished before its usual
// publication (the reason gives that time) and NotFound after it.
Settlement SettleUnfetched(const WantedFile& wanted, const ArchiveTally& tally, std::int64_t present);

}  // namespace orbivane::fetch
