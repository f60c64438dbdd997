#pragma once

#include "core/DateTimeInput.h"
#include "core/GpsTime.h"
#include "core/IgsLongNames.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orbivane::cli {

// Everything the program tells about one date and time.
struct DayReport {
    DateTimeInput Input;                    // the accepted date and time
    GpsTimeResult Result;                   // with its three short orbit file names
    std::int64_t ModifiedJulianDay;         // of the date at 00:00:00
    std::string WeekFolder;                 // "WWWW/"
    std::optional<IgsLongNames> LongNames;  // from GPS week 2238 on
};

// Takes a date and time that the window's checks accept as they stand.
// Returns its report, every value computed by the core as the window
// computes it.
DayReport DescribeDay(const DateTimeInput& accepted);

}  // namespace orbivane::cli
