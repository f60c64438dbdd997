#pragma once

#include "gnss/CalendarConstants.h"
#include "gnss/WeekdayNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace orbivane {

// One row per WeekdayIndex k = N modulo 7 of a Julian day number N;
// k = 0 is a Monday.
struct WeekdayRow {
    std::string_view Name;  // Portuguese, UTF-8
    double GpsDayOfWeek;    // 0 = Sunday to 6 = Saturday
    double SecondsOffset;   // SecondsPerDay x GpsDayOfWeek
};

// Takes a weekday's name and its GPS day of week. Returns its row, the
// offset counted from Sunday 00:00:00.
constexpr WeekdayRow WeekdayRowOf(std::string_view name, std::int64_t gpsDayOfWeek) {
    return {name, static_cast<double>(gpsDayOfWeek), static_cast<double>(gpsDayOfWeek * calendar::SecondsPerDay)};
}

inline constexpr std::array<WeekdayRow, calendar::DaysPerWeek> WeekdayTable{{
    WeekdayRowOf(WeekdayNamesByJulianDay[0], 1),
    WeekdayRowOf(WeekdayNamesByJulianDay[1], 2),
    WeekdayRowOf(WeekdayNamesByJulianDay[2], 3),
    WeekdayRowOf(WeekdayNamesByJulianDay[3], 4),
    WeekdayRowOf(WeekdayNamesByJulianDay[4], 5),
    WeekdayRowOf(WeekdayNamesByJulianDay[5], 6),
    WeekdayRowOf(WeekdayNamesByJulianDay[6], 0),
}};

// Days of the year before the first of each month from March (index 0) to
// December (index 9), in a common year; a leap year adds its 29 February.
inline constexpr std::array<std::int32_t, calendar::MonthsPerYear - calendar::February> DayOfYearOffsets = [] {
    std::array<std::int32_t, calendar::MonthsPerYear - calendar::February> offsets{};
    std::copy(calendar::DaysBeforeCommonMonth.begin() + (calendar::March - 1), calendar::DaysBeforeCommonMonth.end(),
              offsets.begin());
    return offsets;
}();

}  // namespace orbivane
