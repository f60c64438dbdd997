#pragma once

#include "gnss/CalendarConstants.h"
#include "gnss/IsoCalendar.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace orbivane::gps {

// GPS time as orbivane-cli counts it: whole seconds since the GPS epoch,
// Sunday 1980-01-06 00:00:00, on the ISO calendar (see IsoCalendar.h), with
// every instant up to 2147483647-12-31 23:59:59. GPS time has no leap
// seconds: every day holds SecondsPerDay seconds, a unit of the clock
// given by CalendarConstants.h.
using calendar::DaysPerWeek;
using calendar::HoursPerDay;
using calendar::MinutesPerHour;
using calendar::SecondsPerDay;
using calendar::SecondsPerHour;
using calendar::SecondsPerMinute;
using calendar::SecondsPerWeek;

inline constexpr iso::IsoDate EpochDate{calendar::GpsEpochYear, calendar::GpsEpochMonth, calendar::GpsEpochDay};
inline constexpr iso::IsoDate LastDate{calendar::LastYear, calendar::December,
                                       calendar::DaysInCommonMonth[calendar::December - 1]};
inline constexpr std::int64_t EpochDaysFromUnixEpoch = 3657;  // 1980-01-06 counted from 1970-01-01
inline constexpr std::int64_t LastDay = 784351573119;         // LastDate counted from the epoch
inline constexpr std::int64_t LastSecond = (LastDay + 1) * SecondsPerDay - 1;
inline constexpr std::int64_t LastWeek = LastDay / DaysPerWeek;  // 112050224731

// Day numbers of the epoch's date: the Julian day number (of the day that
// begins at its midnight) and the Modified Julian Day.
inline constexpr std::int64_t EpochJulianDayNumber = calendar::GpsEpochJulianDayNumber;
inline constexpr std::int64_t EpochModifiedJulianDay = 44244;
inline constexpr std::int64_t LastModifiedJulianDay = EpochModifiedJulianDay + LastDay;

// The Julian date is the Modified Julian Date and 2400000.5: its day
// begins at noon, half a day before the MJD of the same number less
// JulianMinusModifiedWholeDays.
inline constexpr std::int64_t JulianMinusModifiedWholeDays = 2400000;

// Receivers broadcast the week in 10 bits: it rolls over every 1024 weeks.
inline constexpr std::int64_t WeeksPerRollover = 1024;

// Galileo System Time starts at GPS week 1024 (Sunday 1999-08-22) and
// counts its weeks from there, second for second with GPS time.
inline constexpr std::int64_t GalileoFirstGpsWeek = 1024;

// BeiDou Time starts at 2006-01-01 00:00:00 UTC, which is GPS week 1356
// second 14: BDT runs 14 s behind GPS time.
inline constexpr std::int64_t BeiDouFirstGpsWeek = 1356;
inline constexpr std::int64_t BeiDouSecondsBehindGps = 14;

struct TimeOfDay {
    std::int32_t Hour;    // 0 to 23
    std::int32_t Minute;  // 0 to 59
    std::int32_t Second;  // 0 to 59 (60 only in UTC, during an inserted leap second)
};

// Everything that one GPS instant is on the calendar.
struct GpsFields {
    iso::IsoDate Date;
    TimeOfDay Time;
    std::int64_t Seconds;            // since the epoch, 0 to LastSecond
    std::int64_t Week;               // 0 to LastWeek, no roll-over
    std::int32_t DayOfWeek;          // 0 = Sunday to 6 = Saturday
    std::int32_t SecondsOfWeek;      // 0 to 604799
    std::int32_t DayOfYear;          // 1 to 366
    std::int64_t JulianDayNumber;    // of the date, 2444245 and up
    std::int64_t ModifiedJulianDay;  // of the date at 00:00:00, 44244 and up
};

// An instant to the nanosecond: whole seconds since the epoch and the
// nanoseconds after them. Whole seconds alone reach the calendar's end;
// nanoseconds since the epoch would not fit in 64 bits past 2272.
struct Instant {
    std::int64_t Seconds;      // 0 to LastSecond for an instant of GPS time
    std::int32_t Nanoseconds;  // 0 to 999999999

    friend bool operator==(const Instant&, const Instant&) = default;
    friend auto operator<=>(const Instant&, const Instant&) = default;
};

// A week and a second of it, of a satellite system's own time.
struct SystemWeekTime {
    std::int64_t Week;
    std::int32_t SecondsOfWeek;  // 0 to 604799
};

// Takes an existing date. Returns the days from the epoch to it, negative
// before 1980-01-06.
std::int64_t DaysFromEpoch(const iso::IsoDate& date);

// Takes a day count from the epoch (0 to LastDay) and a time of day with a
// second 0 to 59. Returns the instant in seconds since the epoch.
std::int64_t SecondsSinceEpoch(std::int64_t daysFromEpoch, const TimeOfDay& time);

// Takes an instant, 0 to LastSecond. Returns its fields.
GpsFields Describe(std::int64_t seconds);

// Takes a GPS week, 0 and up. Returns the Galileo week: the GPS week less
// GalileoFirstGpsWeek; nothing before it.
std::optional<std::int64_t> GalileoWeek(std::int64_t gpsWeek);

// Takes an instant, 0 to LastSecond. Returns its BeiDou week and second of
// week: GPS's less BeiDouSecondsBehindGps seconds, the week counted from
// BeiDouFirstGpsWeek; nothing before the BeiDou epoch.
std::optional<SystemWeekTime> BeiDouTime(std::int64_t seconds);

}  // namespace orbivane::gps
