#pragma once

#include "gnss/TimeScales.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbivane::formats {

// The fixed columns of RINEX and SP3 lines, counted from 1 as the format
// documents count them.

// Takes a line, a first column (1 and up) and a width. Returns the field,
// shorter or empty where the line ends before it.
std::string_view Field(std::string_view line, std::size_t first, std::size_t width);

// Takes any text. Returns it without its leading and trailing blanks.
std::string_view Trimmed(std::string_view text);

// Takes a line. Returns whether its header label (columns 61 and after)
// is label, trailing blanks aside.
bool HasLabel(std::string_view line, std::string_view label);

// Takes a field. Returns the whole number it holds, blanks around it and
// a sign allowed; nothing when it holds none (blank, or other text).
std::optional<std::int64_t> WholeNumber(std::string_view field);

// A number of seconds to the nanosecond.
struct Seconds {
    std::int64_t Whole;        // 0 and up
    std::int32_t Nanoseconds;  // 0 to 999999999
};

// Takes a field "ss.sssssss" (digits, a point, up to nine decimals; blanks
// around). Returns the seconds; nothing for other text or a sign.
std::optional<Seconds> SecondsField(std::string_view field);

// Takes a year 0 to 99 as RINEX 2 writes it. Returns the full year: 1980
// to 2079 (RINEX 2.11, section 6.5: 80-99 are 1980-1999, 00-79 are
// 2000-2079).
std::int64_t FullYear(std::int64_t twoDigits);

// Takes a date and a time of day as a file writes them, any values.
// Returns them as a date and time on a scale's clock (second 60 allowed,
// for the scales with leap seconds); nothing when the date does not exist,
// lies before 1980-01-06, or a time field is out of its range.
std::optional<scales::ScaleTime> CalendarTime(std::int64_t year, std::int64_t month, std::int64_t day,
                                              std::int64_t hour, std::int64_t minute, const Seconds& second);

// Takes two dates and times of the same scale. Returns whether the first
// comes before the second on the scale's clock.
bool Earlier(const scales::ScaleTime& first, const scales::ScaleTime& second);

// Takes two dates and times. Returns whether they are the same.
bool SameTime(const scales::ScaleTime& first, const scales::ScaleTime& second);

}  // namespace orbivane::formats
