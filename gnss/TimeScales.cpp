#include "gnss/TimeScales.h"

#include "gnss/DecimalFraction.h"

#include <algorithm>
#include <array>

namespace orbivane::scales {
namespace {

using decimal::NanosecondsPerSecond;

// The relations, checked 2026-12-16 against the sources named:
// - TAI - GPS = 19 s: GPS time was UTC at its epoch, when TAI - UTC was
//   19 s, and has no leap seconds (IS-GPS-200; the IERS's
//   leap-seconds.list gives TAI - UTC = 19 s from 1980-01-01).
// - TT = TAI + 32.184 s exactly: IAU resolution A4 (1991); IERS
//   Conventions (2010), chapter 10.
// - GLONASS time = UTC(SU) + 3 h, with UTC's leap seconds, so that its
//   minute of an inserted second has 61 seconds: GLONASS ICD, edition 5.1
//   (2008); UNAVCO's teqc tip "GLONASS system time and broadcast time
//   parameters" (2018).
// - Galileo System Time counts GPS time's seconds and weeks from GPS week
//   1024 (Galileo OS SIS ICD).
// - BeiDou Time was UTC at 2006-01-01 00:00:00, when GPS - UTC was 14 s,
//   and has no leap seconds: BDT = GPS - 14 s (BeiDou ICD B1I; LEAPSECS
//   list, 2009-10-13, "BST was equal to UTC on 2006-01-01 and has no leap
//   seconds").
// - QZSS time is kept with GPS time (IS-QZSS-PNT).
constexpr std::int64_t TaiMinusGpsNanoseconds = utc::TaiMinusGpsSeconds * NanosecondsPerSecond;
constexpr std::int64_t TtMinusTaiNanoseconds = 32'184'000'000;
constexpr std::int64_t GlonassMinusUtcHours = 3;

struct ScaleRelation {
    ScaleName Name;
    bool FollowsLeapSeconds;
    std::int64_t MinusGpsNanoseconds;  // the scale's reading less GPS's, for a scale without leap seconds
};

constexpr std::array<ScaleRelation, 8> Relations{{
    {{TimeScale::Gps, "gps"}, false, 0},
    {{TimeScale::Utc, "utc"}, true, 0},
    {{TimeScale::Tai, "tai"}, false, TaiMinusGpsNanoseconds},
    {{TimeScale::Tt, "tt"}, false, TaiMinusGpsNanoseconds + TtMinusTaiNanoseconds},
    {{TimeScale::Glonass, "glonass"}, true, 0},
    {{TimeScale::Galileo, "galileo"}, false, 0},
    {{TimeScale::BeiDou, "beidou"}, false, -gps::BeiDouSecondsBehindGps* NanosecondsPerSecond},
    {{TimeScale::Qzss, "qzss"}, false, 0},
}};

constexpr std::array<ScaleName, Relations.size()> Names = [] {
    std::array<ScaleName, Relations.size()> names{};
    std::ranges::transform(Relations, names.begin(), &ScaleRelation::Name);
    return names;
}();

const ScaleRelation& RelationOf(TimeScale scale) {
    return *std::ranges::find(Relations, scale, [](const ScaleRelation& relation) { return relation.Name.Scale; });
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

gps::Instant FromNanoseconds(std::int64_t nanoseconds) {
    const std::int64_t seconds = FloorDivide(nanoseconds, NanosecondsPerSecond);
    return {seconds, static_cast<std::int32_t>(nanoseconds - seconds * NanosecondsPerSecond)};
}

ScaleTime TimeOfSeconds(const gps::Instant& sinceEpoch) {
    const std::int64_t days = FloorDivide(sinceEpoch.Seconds, gps::SecondsPerDay);
    const std::int64_t secondOfDay = sinceEpoch.Seconds - days * gps::SecondsPerDay;  // [0, 86399]
    return {days,
            {static_cast<std::int32_t>(secondOfDay / gps::SecondsPerHour),
             static_cast<std::int32_t>(secondOfDay % gps::SecondsPerHour / gps::SecondsPerMinute),
             static_cast<std::int32_t>(secondOfDay % gps::SecondsPerMinute)},
            sinceEpoch.Nanoseconds};
}

// GLONASS time is UTC's date and time three hours on, its second 60 kept:
// the hours move, the minutes and seconds stay.
ScaleTime HoursLater(ScaleTime time, std::int64_t hours) {
    const std::int64_t hour = time.Time.Hour + hours;
    const std::int64_t dayShift = FloorDivide(hour, gps::HoursPerDay);
    time.DaysFromEpoch += dayShift;
    time.Time.Hour = static_cast<std::int32_t>(hour - dayShift * gps::HoursPerDay);
    return time;
}

}  // namespace

std::span<const ScaleName> ScaleNames() {
    return Names;
}

std::optional<TimeScale> ScaleNamed(std::string_view key) {
    const auto found = std::ranges::find(Names, key, &ScaleName::Key);
    return found == Names.end() ? std::nullopt : std::optional(found->Scale);
}

std::string_view NameOf(TimeScale scale) {
    return RelationOf(scale).Name.Key;
}

bool FollowsLeapSeconds(TimeScale scale) {
    return RelationOf(scale).FollowsLeapSeconds;
}

bool DatesFollowGps(TimeScale scale) {
    const ScaleRelation& relation = RelationOf(scale);
    return !relation.FollowsLeapSeconds && relation.MinusGpsNanoseconds == 0;
}

std::optional<ScaleTime> ScaleTimeOf(TimeScale scale, const gps::Instant& instant, const utc::LeapSecondList* list) {
    const ScaleRelation& relation = RelationOf(scale);
    if (!relation.FollowsLeapSeconds) {
        return TimeOfSeconds(Shifted(instant, FromNanoseconds(relation.MinusGpsNanoseconds)));
    }
    if (list == nullptr) {
        return std::nullopt;
    }
    const std::optional<utc::UtcInstant> utcTime = utc::UtcOfGps(*list, instant.Seconds);
    if (!utcTime) {
        return std::nullopt;
    }
    const ScaleTime inUtc{utcTime->DaysFromEpoch, utcTime->Time, instant.Nanoseconds};
    return scale == TimeScale::Glonass ? HoursLater(inUtc, GlonassMinusUtcHours) : inUtc;
}

GpsOfScaleResult GpsOfScaleTime(TimeScale scale, const ScaleTime& time, const utc::LeapSecondList* list) {
    const ScaleRelation& relation = RelationOf(scale);
    if (!relation.FollowsLeapSeconds) {
        const gps::Instant onScale{gps::SecondsSinceEpoch(time.DaysFromEpoch, time.Time), time.Nanoseconds};
        return {ScaleReading::Accepted, Shifted(onScale, FromNanoseconds(-relation.MinusGpsNanoseconds))};
    }
    if (list == nullptr) {
        return {ScaleReading::NoList, {}};
    }
    const ScaleTime inUtc = scale == TimeScale::Glonass ? HoursLater(time, -GlonassMinusUtcHours) : time;
    const utc::GpsOfUtcResult converted = utc::GpsOfUtc(*list, inUtc.DaysFromEpoch, inUtc.Time);
    switch (converted.Reading) {
    case utc::UtcReading::NoSuchSecond:
        return {ScaleReading::NoSuchSecond, {}};
    case utc::UtcReading::RemovedSecond:
        return {ScaleReading::RemovedSecond, {}};
    case utc::UtcReading::BeforeTheList:
        return {ScaleReading::BeforeTheList, {}};
    case utc::UtcReading::Accepted:
        break;
    }
    return {ScaleReading::Accepted, {converted.GpsSeconds, time.Nanoseconds}};
}

std::optional<gps::Instant> StartOfScaleDay(TimeScale scale, std::int64_t daysFromEpoch,
                                            const utc::LeapSecondList* list) {
    const GpsOfScaleResult start = GpsOfScaleTime(scale, {daysFromEpoch, {0, 0, 0}, 0}, list);
    return start.Reading == ScaleReading::Accepted ? std::optional(start.Gps) : std::nullopt;
}

std::int64_t NanosecondsBetween(const gps::Instant& earlier, const gps::Instant& later) {
    return (later.Seconds - earlier.Seconds) * NanosecondsPerSecond + (later.Nanoseconds - earlier.Nanoseconds);
}

gps::Instant Shifted(const gps::Instant& instant, const gps::Instant& span) {
    const std::int64_t nanoseconds = std::int64_t{instant.Nanoseconds} + span.Nanoseconds;  // [0, 2e9 - 2]
    const std::int64_t carry = nanoseconds / NanosecondsPerSecond;
    return {instant.Seconds + span.Seconds + carry,
            static_cast<std::int32_t>(nanoseconds - carry * NanosecondsPerSecond)};
}

}  // namespace orbivane::scales
