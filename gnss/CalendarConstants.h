#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The facts of the clock, of the civil calendar and of GPS time, each held
// once and as an integer, for every calendar that builds on this library.
// No leap rule is here: each calendar keeps its own.
namespace orbivane::calendar {

// The clock.
inline constexpr std::int64_t SecondsPerMinute = 60;
inline constexpr std::int64_t MinutesPerHour = 60;
inline constexpr std::int64_t HoursPerDay = 24;
inline constexpr std::int64_t SecondsPerHour = SecondsPerMinute * MinutesPerHour;
inline constexpr std::int64_t SecondsPerDay = SecondsPerHour * HoursPerDay;
inline constexpr std::int64_t DaysPerWeek = 7;
inline constexpr std::int64_t SecondsPerWeek = SecondsPerDay * DaysPerWeek;

// The last of each unit within the next, counted from 0: 23:59:59, and
// the GPS day of week 6 (Saturday) of a week that starts on Sunday. Only
// UTC has a second 60, the leap second inserted at the end of a day.
inline constexpr std::int64_t LastHourOfDay = HoursPerDay - 1;
inline constexpr std::int64_t LastMinuteOfHour = MinutesPerHour - 1;
inline constexpr std::int64_t LastSecondOfMinute = SecondsPerMinute - 1;
inline constexpr std::int64_t LeapSecondOfMinute = SecondsPerMinute;
inline constexpr std::int64_t LastDayOfWeek = DaysPerWeek - 1;
inline constexpr std::int64_t LastSecondOfWeek = SecondsPerWeek - 1;

// The months, counted from 1.
inline constexpr std::int32_t January = 1;
inline constexpr std::int32_t February = 2;
inline constexpr std::int32_t March = 3;
inline constexpr std::int32_t December = 12;
inline constexpr std::int32_t MonthsPerYear = December;

// The length of each month of a common year, January first; a leap year
// adds 29 February.
inline constexpr std::array<std::int32_t, MonthsPerYear> DaysInCommonMonth{31, 28, 31, 30, 31, 30,
                                                                           31, 31, 30, 31, 30, 31};

// The days of a common year before the first of each month, January first.
inline constexpr std::array<std::int32_t, MonthsPerYear> DaysBeforeCommonMonth = [] {
    std::array<std::int32_t, MonthsPerYear> before{};
    for (std::size_t month = 1; month < before.size(); ++month) {
        before[month] = before[month - 1] + DaysInCommonMonth[month - 1];
    }
    return before;
}();

inline constexpr std::int32_t DaysInJanuary = DaysInCommonMonth[January - 1];
inline constexpr std::int32_t DaysInCommonFebruary = DaysInCommonMonth[February - 1];
inline constexpr std::int32_t DaysInLeapFebruary = DaysInCommonFebruary + 1;
inline constexpr std::int32_t DaysPerCommonYear = DaysBeforeCommonMonth.back() + DaysInCommonMonth.back();
inline constexpr std::int32_t DaysPerLeapYear = DaysPerCommonYear + 1;

// A leap year every fourth year; the Gregorian calendar leaves out three
// century years in four.
inline constexpr std::int32_t YearsPerLeapCycle = 4;
inline constexpr std::int32_t YearsPerCentury = 100;

// GPS time starts at Sunday 06/01/1980 00:00:00, the first instant of the
// Julian day number below (of the day that begins at that midnight).
inline constexpr std::int32_t GpsEpochYear = 1980;
inline constexpr std::int32_t GpsEpochMonth = January;
inline constexpr std::int32_t GpsEpochDay = 6;
inline constexpr std::int64_t GpsEpochJulianDayNumber = 2444245;

// Every calendar here ends on 31/12 of the largest 32-bit year, the largest
// that the window's year field holds.
inline constexpr std::int64_t LastYear = 2147483647;

}  // namespace orbivane::calendar
