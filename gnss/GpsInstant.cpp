#include "gnss/GpsInstant.h"

namespace orbivane::gps {
namespace {

constexpr std::int64_t UnixEpochJulianDayNumber = 2440588;  // 1970-01-01
constexpr std::int64_t UnixEpochModifiedJulianDay = 40587;

static_assert(EpochJulianDayNumber == UnixEpochJulianDayNumber + EpochDaysFromUnixEpoch);
static_assert(EpochModifiedJulianDay == UnixEpochModifiedJulianDay + EpochDaysFromUnixEpoch);
static_assert(LastSecond > 0, "every instant fits in 64 bits");

}  // namespace

std::int64_t DaysFromEpoch(const iso::IsoDate& date) {
    return iso::DaysFromCivil(date) - EpochDaysFromUnixEpoch;
}

std::int64_t SecondsSinceEpoch(std::int64_t daysFromEpoch, const TimeOfDay& time) {
    return daysFromEpoch * SecondsPerDay + time.Hour * SecondsPerHour + time.Minute * SecondsPerMinute + time.Second;
}

// Every quotient and remainder below is of a value 0 or more, so C++'s
// truncating division is floor division here.
GpsFields Describe(std::int64_t seconds) {
    const std::int64_t daysFromEpoch = seconds / SecondsPerDay;                   // [0, LastDay]
    const auto secondOfDay = static_cast<std::int32_t>(seconds % SecondsPerDay);  // [0, 86399]
    const iso::IsoDate date = iso::CivilFromDays(daysFromEpoch + EpochDaysFromUnixEpoch);
    const TimeOfDay time{static_cast<std::int32_t>(secondOfDay / SecondsPerHour),
                         static_cast<std::int32_t>(secondOfDay % SecondsPerHour / SecondsPerMinute),
                         static_cast<std::int32_t>(secondOfDay % SecondsPerMinute)};
    return {date,
            time,
            seconds,
            seconds / SecondsPerWeek,
            static_cast<std::int32_t>(daysFromEpoch % DaysPerWeek),  // the epoch is a Sunday
            static_cast<std::int32_t>(seconds % SecondsPerWeek),
            iso::DayOfYear(date),
            EpochJulianDayNumber + daysFromEpoch,
            EpochModifiedJulianDay + daysFromEpoch};
}

std::optional<std::int64_t> GalileoWeek(std::int64_t gpsWeek) {
    if (gpsWeek < GalileoFirstGpsWeek) {
        return std::nullopt;
    }
    return gpsWeek - GalileoFirstGpsWeek;
}

std::optional<SystemWeekTime> BeiDouTime(std::int64_t seconds) {
    const std::int64_t sinceBeiDouEpoch = seconds - BeiDouFirstGpsWeek * SecondsPerWeek - BeiDouSecondsBehindGps;
    if (sinceBeiDouEpoch < 0) {
        return std::nullopt;
    }
    return SystemWeekTime{sinceBeiDouEpoch / SecondsPerWeek,
                          static_cast<std::int32_t>(sinceBeiDouEpoch % SecondsPerWeek)};
}

}  // namespace orbivane::gps
