#pragma once

#include "cli/Arguments.h"
#include "cli/LeapSecondSource.h"
#include "core/GpsInstant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbivane::cli {

enum class ReadingKind {
    Accepted,
    Refused,        // Message says why, with the argument shown safely
    NoLeapSeconds,  // a UTC reading, and the leap-second list could not be read
};

// One instant read from the command line or a line of input.
struct Reading {
    ReadingKind Kind;
    std::int64_t GpsSeconds = 0;  // when Accepted: 0 to gps::LastSecond
    std::string Message;          // when Refused, without the program's prefix
};

// Takes the TIME operand, if any, and whether it is UTC. Returns the time
// of day, 00:00:00 when there is no operand; or the refusal: a form other
// than HH:MM:SS, or a time outside the day. 23:59:60 is let through in UTC
// for the calendar to judge.
std::optional<gps::TimeOfDay> ReadTimeOfDay(const std::optional<std::string>& text, bool utc, std::string& refusal);

// Takes a DATE operand. Returns its day counted from the GPS epoch, 0 to
// gps::LastDay; or the refusal: an unread form, a date that does not
// exist, or a date outside the calendar.
std::optional<std::int64_t> ReadDay(std::string_view text, std::string& refusal);

// Takes a day from the epoch (0 to gps::LastDay), a time of day, whether
// they are UTC, the leap-second list and what to show of them in a
// refusal. Returns the GPS instant: for UTC, through the list, refused
// when the second does not exist or the instant leaves GPS time's span.
Reading InstantOfDay(std::int64_t daysFromEpoch, const gps::TimeOfDay& time, bool utc, LeapSecondSource& leapSeconds,
                     std::string_view shown);

// Takes a request of any mode but Help, Version, Today, Range and Batch.
// Returns its instant, read as the mode says.
Reading ReadRequestInstant(const Request& request, LeapSecondSource& leapSeconds);

// The days of a month or a year that --month or --year names, within GPS
// time: January 1980 starts at the GPS epoch, 1980-01-06.
struct CalendarSpan {
    std::int64_t Year;
    std::optional<std::int32_t> Month;  // none for a whole year
    std::int64_t FirstDay;              // counted from the GPS epoch
    std::int64_t LastDay;
};

// Takes the value of --month. Returns its span when it is "YYYY-MM" (the
// year four digits or more, the month one or two) from 1980-01 to
// 2147483647-12; or the refusal.
std::optional<CalendarSpan> ReadMonth(std::string_view text, std::string& refusal);

// Takes the value of --year without --doy. Returns its span when it is a
// year from 1980 to 2147483647; or the refusal.
std::optional<CalendarSpan> ReadYear(std::string_view text, std::string& refusal);

// Takes a line of input without its line break: a DATE, then optionally a
// TIME, separated by spaces or tabs. Returns its instant, read as the
// DATE [TIME] operands are.
Reading ReadInputLine(std::string_view line, bool utc, LeapSecondSource& leapSeconds);

}  // namespace orbivane::cli
