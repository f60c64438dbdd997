#pragma once

#include "core/GpsTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orbivane {

// From GPS week 2238 (Sunday 27/11/2022) on, the IGS publishes its orbit
// products under long file names.
inline constexpr std::int64_t FirstLongNameWeek = 2238;

struct IgsLongNames {
    std::string FinalOrbitFile;       // "IGS0OPSFIN_YYYYDDD0000_01D_15M_ORB.SP3.gz"
    std::string RapidOrbitFile;       // "IGS0OPSRAP_YYYYDDD0000_01D_15M_ORB.SP3.gz"
    std::string UltraRapidOrbitFile;  // "IGS0OPSULT_YYYYDDD0000_02D_15M_ORB.SP3.gz"
};

// Takes the year of a date (1980 to 2147483647) and the result of
// CalculateGpsTime for that date (WeekNumber a whole number 0 and up,
// DayOfYear 1 to 366). Returns the three long names of the date's products
// when WeekNumber is FirstLongNameWeek or later, and nothing before. YYYY
// is the year with at least four digits, never cut; DDD the day of the
// year with three digits. The ultra-rapid name is the issue of 00 h, the
// one that the short name's "_00" stands for.
std::optional<IgsLongNames> BuildIgsLongNames(std::int32_t year, const GpsTimeResult& result);

// Takes a result of CalculateGpsTime (JulianDayNumber a whole number,
// 2444245 to 784370123476). Returns the Modified Julian Day of the date at
// 00:00:00, JulianDayNumber - 2400001: 44244 to 784367723475.
std::int64_t ModifiedJulianDay(const GpsTimeResult& result);

// Takes a result of CalculateGpsTime (WeekNumber a whole number 0 and up).
// Returns the IGS archive folder of the week: the week with at least four
// digits, zero-padded and never cut, and "/": "0000/", "2238/",
// "112052525604/".
std::string WeekFolder(const GpsTimeResult& result);

}  // namespace orbivane
