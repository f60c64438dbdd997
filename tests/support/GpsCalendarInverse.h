#pragma once

#include "gnss/CalendarConstants.h"

#include <cstdint>
#include <optional>

namespace orbivane {

// A civil date of the calendar that CalculateGpsTime reads: a leap year
// every fourth year, with no century rule (see IsLeapYearOfCalculateGpsTime
// in GpsCalendarInverse.cpp).
struct CalendarDate {
    std::int32_t Day, Month, Year;
};

// Julian day numbers of the first and the last date that CalculateGpsTime
// accepts: Sunday 06/01/1980 and 31/12/2147483647.
inline constexpr std::int64_t FirstGpsJulianDayNumber = calendar::GpsEpochJulianDayNumber;
inline constexpr std::int64_t LastGpsJulianDayNumber = 784370123476;

// The GPS week of LastGpsJulianDayNumber, whose day 3 it is.
inline constexpr std::int64_t LastGpsWeekNumber =
    (LastGpsJulianDayNumber - FirstGpsJulianDayNumber) / calendar::DaysPerWeek;  // 112052525604

// Takes any Julian day number. Returns the date to which CalculateGpsTime
// gives that JulianDayNumber when the number lies from
// FirstGpsJulianDayNumber to LastGpsJulianDayNumber, and nothing otherwise.
std::optional<CalendarDate> DateOfJulianDayNumber(std::int64_t julianDayNumber);

// Takes any week number and any day of week. Returns the date to which
// CalculateGpsTime gives that WeekNumber and GpsDayOfWeek when the week is
// 0 or more, the day of week 0 (Sunday) to 6 (Saturday) and the date not
// after 31/12/2147483647 (week LastGpsWeekNumber, day 3); nothing otherwise.
std::optional<CalendarDate> DateOfGpsWeekDay(std::int64_t weekNumber, std::int32_t gpsDayOfWeek);

// Takes any year and any day of the year. Returns the date of that day of
// the year, counted as CalculateGpsTime counts DayOfYear, when the year
// lies from 1 to 2147483647 and the day from 1 to the year's length (366
// in every year divisible by 4, 365 otherwise); nothing otherwise. Dates
// before 06/01/1980 are calendar dates only: the input checks refuse them.
std::optional<CalendarDate> DateOfYearDay(std::int32_t year, std::int32_t dayOfYear);

}  // namespace orbivane
