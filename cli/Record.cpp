#include "cli/Record.h"

#include "core/CalendarTables.h"

namespace orbivane::cli {

void FillRecord(std::int64_t gpsSeconds, const utc::LeapSecondList* leapSeconds, Record& record) {
    record.Gps = gps::Describe(gpsSeconds);
    record.WeekdayName = WeekdayTable[static_cast<std::size_t>(record.Gps.JulianDayNumber % gps::DaysPerWeek)].Name;

    // The window's name builders read these three fields; weeks stay far
    // below 2^53, so they are exact as doubles.
    record.ShortNames.WeekNumber = static_cast<double>(record.Gps.Week);
    record.ShortNames.GpsDayOfWeek = record.Gps.DayOfWeek;
    record.ShortNames.DayOfYear = record.Gps.DayOfYear;
    BuildOrbitProductNames(record.ShortNames);
    record.WeekFolder = WeekFolder(record.ShortNames);
    record.LongNames = BuildIgsLongNames(static_cast<std::int32_t>(record.Gps.Date.Year), record.ShortNames);

    record.GalileoWeek = gps::GalileoWeek(record.Gps.Week);
    record.BeiDou = gps::BeiDouTime(gpsSeconds);
    record.Utc = leapSeconds != nullptr ? utc::UtcOfGps(*leapSeconds, gpsSeconds) : std::nullopt;
    if (record.Utc) {
        record.UtcDate = iso::CivilFromDays(record.Utc->DaysFromEpoch + gps::EpochDaysFromUnixEpoch);
    }
}

}  // namespace orbivane::cli
