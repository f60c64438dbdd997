#pragma once

#include "cli/Arguments.h"
#include "cli/LeapSecondSource.h"
#include "cli/Refusable.h"
#include "gnss/GpsInstant.h"
#include "gnss/TimeScales.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbivane::cli {

// One instant read from the command line or a line of input, 0 to
// gps::LastSecond; or its refusal, of the machine when the reading needs
// the leap-second list and the list cannot be read.
using Reading = Refusable<gps::Instant>;

// A time of day to the nanosecond.
struct ClockTime {
    gps::TimeOfDay Time;
    std::int32_t Nanoseconds;  // 0 to 999999999
};

// How a date and time are read: on which scale, and whether the scale was
// given (--scale or --utc), which a final "Z" of ISO 8601 may not
// contradict.
struct ScaleChoice {
    scales::TimeScale Scale;
    bool Given;
};

// Takes the TIME operand, if any, and whether a second 60 may be read (on
// a scale with leap seconds). Returns the time of day, 00:00:00 when there
// is no operand; or the refusal: a form other than HH:MM:SS[.F], more
// than nine digits of F, or a time outside the day. 23:59:60 is let
// through for the calendar to judge.
Refusable<ClockTime> ReadTimeOfDay(std::optional<std::string_view> text, bool leapSecondAllowed);

// Takes a DATE operand and the scale it is read on. Returns its day
// counted from the GPS epoch, 0 to gps::LastDay, or a day either side on a
// scale whose dates do not follow GPS time's; or the refusal: an unread
// form, a date that does not exist, or a date outside the calendar.
Refusable<std::int64_t> ReadDay(std::string_view text, scales::TimeScale scale);

// Takes a day on a scale's clock (0 to gps::LastDay), a time of day on it,
// the scale, the leap-second list and what to show of them in a refusal.
// Returns the GPS instant: refused when the second does not exist on the
// scale or the instant leaves GPS time's span; refused as a fault of the
// machine for a scale that follows the leap seconds when the list cannot
// be read.
Reading InstantOfDay(std::int64_t daysFromEpoch, const ClockTime& time, scales::TimeScale scale,
                     LeapSecondSource& leapSeconds, std::string_view shown);

// As InstantOfDay. Returns whether the instant is one that the scale
// gives and that lies before the GPS epoch: 00:00:00 of 1980-01-06 in
// TAI, 19 s before it, is.
bool BeforeGpsTime(std::int64_t daysFromEpoch, const ClockTime& time, scales::TimeScale scale,
                   LeapSecondSource& leapSeconds);

// Takes the system clock: seconds since 1970-01-01 00:00:00 UTC, as POSIX
// counts them, without leap seconds. Returns the present instant of GPS
// time; refused as a fault of the machine when the leap-second list cannot
// be read or the clock is before GPS time ("o relógio do sistema marca um
// instante antes do início do tempo GPS (1980-01-06): 1979-12-31 12:00:00
// UTC").
Reading ReadPresent(std::int64_t unixTime, LeapSecondSource& leapSeconds);

// Takes the present instant (from ReadPresent), the TIME operand of
// --today and the scale it is read on. Returns the instant at that time of
// the present's date on the scale; or the refusal.
Reading AtTimeOfToday(const gps::Instant& present, std::string_view time, scales::TimeScale scale,
                      LeapSecondSource& leapSeconds);

// Takes the system clock, any value. Returns its UTC date.
iso::IsoDate UtcDateOf(std::int64_t unixTime);

// Takes the system clock. Returns it in seconds since 1980-01-06 00:00:00
// UTC on the clock of the day, negative before.
std::int64_t UtcClockSinceGpsEpoch(std::int64_t unixTime);

// Takes the system clock, any value. Returns it in seconds since 1980-01-06
// 00:00:00 UTC on the clock of the day, 0 and up; refused as a fault of the
// machine, as ReadPresent refuses it, when it is before GPS time: the
// present of --today and of --best follow one rule.
Refusable<std::int64_t> ReadPresentClock(std::int64_t unixTime);

// Takes a request of any mode but Help, Version, Today, Range and Batch.
// Returns its instant, read as the mode says.
Reading ReadRequestInstant(const Request& request, LeapSecondSource& leapSeconds);

// Takes the value of --add. Returns its span of time, whole seconds (of
// either sign) and the nanoseconds after them, so that -1.5 is {-2,
// 500000000}; or the refusal.
Refusable<gps::Instant> ReadAddedSpan(std::string_view text);

// Takes an instant of GPS time, a span from ReadAddedSpan and what to show
// of it. Returns the instant moved by the span; refused when that leaves
// GPS time's span.
Reading Moved(const gps::Instant& instant, const gps::Instant& span, std::string_view shown);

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
Refusable<CalendarSpan> ReadMonth(std::string_view text);

// Takes the value of --year without --doy. Returns its span when it is a
// year from 1980 to 2147483647; or the refusal.
Refusable<CalendarSpan> ReadYear(std::string_view text);

// Takes a line of input without its line break: a DATE and optionally a
// TIME separated by spaces or tabs, a DATE and TIME of ISO 8601 as one
// field ("2022-11-27T12:00:00.5", a final "Z" meaning UTC), a RINEX
// epoch ("2022 11 27 12 00  0.0000000": year, month, day, hour, minute
// and second with its fraction), or an epoch line of a RINEX file as
// formats/EpochLine.h reads it. Returns its instant, read as the operands
// are; an epoch line on the scale its format defines, where it defines
// one (refused when the scale given differs), on the scale given or GPS
// time otherwise.
Reading ReadInputLine(std::string_view line, const ScaleChoice& scale, LeapSecondSource& leapSeconds);

}  // namespace orbivane::cli
