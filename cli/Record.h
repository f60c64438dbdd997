#pragma once

#include "core/GpsInstant.h"
#include "core/GpsTime.h"
#include "core/IgsLongNames.h"
#include "core/LeapSeconds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbivane::cli {

// Everything the program tells about one GPS instant. Filled again for
// every instant of a range, so that its texts keep their room.
struct Record {
    gps::GpsFields Gps;
    std::string_view WeekdayName;           // Portuguese, UTF-8
    GpsTimeResult ShortNames;               // only its three orbit file names are used
    std::string WeekFolder;                 // "WWWW/"
    std::optional<IgsLongNames> LongNames;  // from GPS week 2238 on
    std::optional<std::int64_t> GalileoWeek;
    std::optional<gps::SystemWeekTime> BeiDou;
    std::optional<utc::UtcInstant> Utc;     // when the leap-second list covers the instant
    iso::IsoDate UtcDate{};                 // the date of Utc, when there is one
};

// Takes an instant (0 to gps::LastSecond) and the leap-second list, or
// null when there is none. Fills record with the instant's values: the
// names as the window builds them, the UTC values only with a list.
void FillRecord(std::int64_t gpsSeconds, const utc::LeapSecondList* leapSeconds, Record& record);

}  // namespace orbivane::cli
