#include "core/IgsLongNames.h"

#include "core/WeekText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbivane {
namespace {

constexpr std::int64_t ModifiedJulianDayOffsetDays = 2400001;  // Julian day number of MJD 0 at 00:00:00
constexpr std::string_view WeekFolderSeparator = "/";

struct LongNamePieces {
    std::string_view Prefix;     // centre, campaign and product kind
    std::string_view StartTime;  // HHMM of the first epoch
    std::string_view Suffix;     // span, sampling, content and format
};

constexpr LongNamePieces FinalOrbitPieces{"IGS0OPSFIN_", "0000", "_01D_15M_ORB.SP3.gz"};
constexpr LongNamePieces RapidOrbitPieces{"IGS0OPSRAP_", "0000", "_01D_15M_ORB.SP3.gz"};
constexpr LongNamePieces UltraRapidOrbitPieces{"IGS0OPSULT_", "0000", "_02D_15M_ORB.SP3.gz"};

std::string Join(const LongNamePieces& pieces, const std::string& yearAndDay) {
    std::string name;
    name.reserve(pieces.Prefix.size() + yearAndDay.size() + pieces.StartTime.size() + pieces.Suffix.size());
    name.append(pieces.Prefix).append(yearAndDay).append(pieces.StartTime).append(pieces.Suffix);
    return name;
}

}  // namespace

std::optional<IgsLongNames> BuildIgsLongNames(std::int32_t year, const GpsTimeResult& result) {
    if (static_cast<std::int64_t>(result.WeekNumber) < FirstLongNameWeek) {
        return std::nullopt;
    }
    const std::string yearAndDay =
        ZeroPaddedDigits(year, MinimumYearDigits) + ZeroPaddedDigits(result.DayOfYear, DayOfYearDigits);
    return IgsLongNames{Join(FinalOrbitPieces, yearAndDay), Join(RapidOrbitPieces, yearAndDay),
                        Join(UltraRapidOrbitPieces, yearAndDay)};
}

std::int64_t ModifiedJulianDay(const GpsTimeResult& result) {
    return static_cast<std::int64_t>(result.JulianDayNumber) - ModifiedJulianDayOffsetDays;
}

std::string WeekFolder(const GpsTimeResult& result) {
    return WeekText(result.WeekNumber) + std::string(WeekFolderSeparator);
}

}  // namespace orbivane
