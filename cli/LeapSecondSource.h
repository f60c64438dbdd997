#pragma once

#include "gnss/LeapSeconds.h"

#include <optional>
#include <string>

namespace orbivane::cli {

// Takes the value of the environment variable TZDIR, or null when it is
// not set. Returns the path of the IERS leap-second list in the system's
// time-zone folder: TZDIR when set and not empty, as the C library reads
// time zones, else /usr/share/zoneinfo; then "/leap-seconds.list".
std::string LeapSecondsListPath(const char* zoneFolder);

// The leap-second list of one file, read only when first asked for.
class LeapSecondSource {
public:
    explicit LeapSecondSource(std::string path);

    // Reads and checks the file on the first call. Returns the list, or
    // null when the file is missing, unreadable or not a whole list.
    const utc::LeapSecondList* List();

    // After List() has returned null: the path and why, in Portuguese.
    const std::string& Problem() const { return problem_; }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool read_ = false;
    std::optional<utc::LeapSecondList> list_;
    std::string problem_;
};

}  // namespace orbivane::cli
