#include "cli/Record.h"

#include "core/CalendarTables.h"
#include "core/WeekText.h"

namespace orbivane::cli {
namespace {

constexpr std::int32_t RecordIssueHour = 0;

}  // namespace

void FillRecord(std::int64_t gpsSeconds, const utc::LeapSecondList* leapSeconds, Record& record) {
    record.Gps = gps::Describe(gpsSeconds);
    record.WeekdayName = WeekdayTable[static_cast<std::size_t>(record.Gps.JulianDayNumber % gps::DaysPerWeek)].Name;

    const std::int64_t daysFromEpoch = gpsSeconds / gps::SecondsPerDay;
    record.ProductDay = igs::ProductDayOf(record.Gps);
    for (std::size_t index = 0; index < RecordOrbits.size(); ++index) {
        const igs::Product product = RecordOrbits[index];
        record.ShortNames[index].clear();
        igs::AppendProductFileName(record.ShortNames[index], product, igs::Naming::Short, record.ProductDay,
                                   RecordIssueHour);
        record.HasLongName[index] = igs::NamingOf(product, daysFromEpoch) == igs::Naming::Long;
        record.LongNames[index].clear();
        if (record.HasLongName[index]) {
            igs::AppendProductFileName(record.LongNames[index], product, igs::Naming::Long, record.ProductDay,
                                       RecordIssueHour);
        }
    }
    record.WeekFolder = WeekFolder(record.Gps.Week);

    record.GalileoWeek = gps::GalileoWeek(record.Gps.Week);
    record.BeiDou = gps::BeiDouTime(gpsSeconds);
    record.Utc = leapSeconds != nullptr ? utc::UtcOfGps(*leapSeconds, gpsSeconds) : std::nullopt;
    if (record.Utc) {
        record.UtcDate = iso::CivilFromDays(record.Utc->DaysFromEpoch + gps::EpochDaysFromUnixEpoch);
    }
}

}  // namespace orbivane::cli
