#pragma once

#include "gnss/CalendarConstants.h"

#include <cstdint>
#include <optional>

namespace orbivane::iso {

// The proleptic Gregorian calendar of ISO 8601, as orbivane-cli reads
// dates: a leap year every fourth year, except the century years not
// divisible by 400 (IsLeapYear).
struct IsoDate {
    std::int64_t Year;   // any year; orbivane-cli uses 1980 to LastYear
    std::int32_t Month;  // 1 to 12
    std::int32_t Day;    // 1 to the month's length
};

using calendar::DaysPerCommonYear;
using calendar::DaysPerLeapYear;
using calendar::LastYear;
using calendar::MonthsPerYear;

// Takes any year. Returns whether it holds 29 February on this calendar.
bool IsLeapYear(std::int64_t year);

// Takes any year and a month 1 to 12. Returns the month's length, 28 to 31.
std::int32_t DaysInMonth(std::int64_t year, std::int32_t month);

// Takes any year, month and day. Returns whether the date exists: month
// 1 to 12 and day 1 to the month's length.
bool IsExistingDate(const IsoDate& date);

// Takes an existing date with a year of magnitude below 2^62 / 366.
// Returns the days from 1970-01-01 to it, negative before.
std::int64_t DaysFromCivil(const IsoDate& date);

// Takes any day count from 1970-01-01 of magnitude below 2^62. Returns its
// date; CivilFromDays(DaysFromCivil(d)) == d.
IsoDate CivilFromDays(std::int64_t days);

// Takes an existing date. Returns its day of the year, 1 to 366.
std::int32_t DayOfYear(const IsoDate& date);

// Takes any year and any day of the year. Returns the date of that day
// when it is 1 to the year's length, nothing otherwise.
std::optional<IsoDate> DateOfYearDay(std::int64_t year, std::int32_t dayOfYear);

}  // namespace orbivane::iso
