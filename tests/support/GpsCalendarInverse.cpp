#include "support/GpsCalendarInverse.h"

#include "core/CalendarTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace orbivane {
namespace {

using calendar::DaysInCommonFebruary;
using calendar::DaysInJanuary;
using calendar::DaysInLeapFebruary;
using calendar::DaysPerCommonYear;
using calendar::DaysPerLeapYear;
using calendar::DaysPerWeek;
using calendar::February;
using calendar::January;
using calendar::March;
using calendar::YearsPerLeapCycle;

constexpr std::int32_t FirstYear = 1;
constexpr std::int64_t DaysPerLeapCycle = DaysPerLeapYear + (YearsPerLeapCycle - 1) * DaysPerCommonYear;

// 1980, the year of the GPS epoch, opens a cycle of four years whose first
// year is the leap year.
constexpr std::int32_t LeapCycleBaseYear = calendar::GpsEpochYear;
constexpr std::int64_t LeapCycleBaseJulianDayNumber =
    FirstGpsJulianDayNumber - (calendar::GpsEpochDay - 1);  // 01/01/1980

// Days from the first of January that opens a cycle to the first of January
// of each of its four years: 0, 366, 731 and 1096.
constexpr std::array<std::int64_t, YearsPerLeapCycle> LeapCycleYearStartDays{
    0, DaysPerLeapYear, DaysPerLeapYear + DaysPerCommonYear, DaysPerLeapYear + 2 * DaysPerCommonYear};

static_assert(LeapCycleBaseYear % YearsPerLeapCycle == 0 && calendar::GpsEpochMonth == January);
static_assert(LeapCycleYearStartDays.back() + DaysPerCommonYear == DaysPerLeapCycle);

// The leap rule of CalculateGpsTime's calendar (core/GpsTime.cpp reads it
// from the fraction of year / 4), for the years 1 and up that it sees here.
bool IsLeapYearOfCalculateGpsTime(std::int32_t year) {
    return year % YearsPerLeapCycle == 0;
}

}  // namespace

std::optional<CalendarDate> DateOfYearDay(std::int32_t year, std::int32_t dayOfYear) {
    if (year < FirstYear) {
        return std::nullopt;
    }
    const bool leapYear = IsLeapYearOfCalculateGpsTime(year);
    if (dayOfYear < 1 || dayOfYear > (leapYear ? DaysPerLeapYear : DaysPerCommonYear)) {
        return std::nullopt;
    }
    if (dayOfYear <= DaysInJanuary) {
        return CalendarDate{dayOfYear, January, year};
    }
    if (dayOfYear <= DaysInJanuary + (leapYear ? DaysInLeapFebruary : DaysInCommonFebruary)) {
        return CalendarDate{dayOfYear - DaysInJanuary, February, year};
    }

    // The same offsets and leap day as the forward count, so that the two
    // cannot disagree on where a month begins. A month holds the days after
    // its offset: its offset is the last one below the day.
    const std::int32_t dayOfCommonYear = dayOfYear - (leapYear ? 1 : 0);
    const auto nextMonth = std::ranges::lower_bound(DayOfYearOffsets, dayOfCommonYear);
    const auto monthIndex = static_cast<std::int32_t>(std::distance(DayOfYearOffsets.begin(), nextMonth)) - 1;
    return CalendarDate{dayOfCommonYear - DayOfYearOffsets[static_cast<std::size_t>(monthIndex)], March + monthIndex,
                        year};
}

std::optional<CalendarDate> DateOfJulianDayNumber(std::int64_t julianDayNumber) {
    if (julianDayNumber < FirstGpsJulianDayNumber || julianDayNumber > LastGpsJulianDayNumber) {
        return std::nullopt;
    }
    // Every run of four years holds the same number of days, so whole
    // cycles are counted off first; all values stay below 10^12.
    const std::int64_t daysSinceBase = julianDayNumber - LeapCycleBaseJulianDayNumber;
    const std::int64_t wholeCycles = daysSinceBase / DaysPerLeapCycle;
    const std::int64_t dayOfCycle = daysSinceBase % DaysPerLeapCycle;
    const auto following = std::ranges::upper_bound(LeapCycleYearStartDays, dayOfCycle);
    const auto yearOfCycle = std::distance(LeapCycleYearStartDays.begin(), following) - 1;

    const std::int64_t year = LeapCycleBaseYear + YearsPerLeapCycle * wholeCycles + yearOfCycle;
    const std::int64_t dayOfYear = dayOfCycle - LeapCycleYearStartDays[static_cast<std::size_t>(yearOfCycle)] + 1;
    return DateOfYearDay(static_cast<std::int32_t>(year), static_cast<std::int32_t>(dayOfYear));
}

std::optional<CalendarDate> DateOfGpsWeekDay(std::int64_t weekNumber, std::int32_t gpsDayOfWeek) {
    // The week is bounded before it is multiplied, so no week can overflow.
    if (weekNumber < 0 || weekNumber > LastGpsWeekNumber || gpsDayOfWeek < 0 || gpsDayOfWeek >= DaysPerWeek) {
        return std::nullopt;
    }
    return DateOfJulianDayNumber(FirstGpsJulianDayNumber + DaysPerWeek * weekNumber + gpsDayOfWeek);
}

}  // namespace orbivane
