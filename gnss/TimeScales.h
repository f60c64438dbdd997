#pragma once

#include "gnss/GpsInstant.h"
#include "gnss/LeapSeconds.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orbivane::scales {

// The time scales of GNSS work, each against GPS time (TimeScales.cpp
// cites the source of each relation):
//   gps      GPS time
//   utc      UTC, through the leap-second list; its inserted second is 23:59:60
//   tai      TAI = GPS + 19 s
//   tt       TT = TAI + 32.184 s = GPS + 51.184 s
//   glonass  GLONASS time = UTC + 3 h: it follows the leap seconds, its
//            inserted second is 02:59:60 Moscow time
//   galileo  Galileo System Time = GPS time
//   beidou   BeiDou Time = GPS - 14 s
//   qzss     QZSS time = GPS time
enum class TimeScale { Gps, Utc, Tai, Tt, Glonass, Galileo, BeiDou, Qzss };

struct ScaleName {
    TimeScale Scale;
    std::string_view Key;  // "gps", "utc", ...
};

// Every scale with its name, in the order above.
std::span<const ScaleName> ScaleNames();

// Takes any text. Returns the scale it names exactly, or nothing.
std::optional<TimeScale> ScaleNamed(std::string_view key);

// Takes a scale. Returns its name.
std::string_view NameOf(TimeScale scale);

// Takes a scale. Returns whether it follows UTC's leap seconds, and so
// needs the leap-second list (utc and glonass).
bool FollowsLeapSeconds(TimeScale scale);

// Takes a scale. Returns whether its clock reads GPS time's (gps,
// galileo, qzss), so that its dates are GPS time's dates.
bool DatesFollowGps(TimeScale scale);

// A date and time on a scale's clock.
struct ScaleTime {
    std::int64_t DaysFromEpoch;  // the date, counted from 1980-01-06; -1 for BeiDou's first 14 s of GPS time
    gps::TimeOfDay Time;         // second 60 only during an inserted second of utc or glonass
    std::int32_t Nanoseconds;    // 0 to 999999999
};

// Takes a scale, a GPS instant (0 to gps::LastSecond) and the leap-second
// list, or null. Returns its date and time on the scale; nothing for a
// scale that follows the leap seconds when there is no list or the list
// starts after the instant.
std::optional<ScaleTime> ScaleTimeOf(TimeScale scale, const gps::Instant& instant, const utc::LeapSecondList* list);

enum class ScaleReading {
    Accepted,
    NoSuchSecond,   // a second 60 where none was inserted
    RemovedSecond,  // a second that a removed leap second takes from the day
    BeforeTheList,  // the list starts after it
    NoList,         // a scale that follows the leap seconds, and no list
};

struct GpsOfScaleResult {
    ScaleReading Reading;
    gps::Instant Gps;  // when Accepted; it may lie before the GPS epoch or past the calendar
};

// Takes a scale, a date and time on it (the day any count within the
// calendar, the second 60 allowed) and the leap-second list, or null.
// Returns the GPS instant.
GpsOfScaleResult GpsOfScaleTime(TimeScale scale, const ScaleTime& time, const utc::LeapSecondList* list);

// Takes a scale, a day on its clock and the list, or null. Returns the
// GPS instant of the day's first moment, 00:00:00 on the scale; nothing as
// ScaleTimeOf gives nothing.
std::optional<gps::Instant> StartOfScaleDay(TimeScale scale, std::int64_t daysFromEpoch,
                                            const utc::LeapSecondList* list);

// Takes two instants less than 292 years apart. Returns later - earlier
// in nanoseconds.
std::int64_t NanosecondsBetween(const gps::Instant& earlier, const gps::Instant& later);

// Takes an instant and a signed span of time in the same form: whole
// seconds (any sign) and the nanoseconds after them, so that -1.5 s is
// {-2, 500000000}. Returns the instant that much later; its Seconds may
// leave GPS time, within 64 bits.
gps::Instant Shifted(const gps::Instant& instant, const gps::Instant& span);

}  // namespace orbivane::scales
