#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbivane {

// One row per WeekdayIndex k = N modulo 7 of a Julian day number N;
// k = 0 is a Monday.
struct WeekdayRow {
    std::string_view Name;       // Portuguese, UTF-8
    double GpsDayOfWeek;         // 0 = Sunday to 6 = Saturday
    double SecondsOffset;        // 86400 x GpsDayOfWeek
};

inline constexpr std::array<WeekdayRow, 7> WeekdayTable{{
    {"Segunda-Feira", 1, 86400},
    {"Terça-Feira", 2, 172800},
    {"Quarta-Feira", 3, 259200},
    {"Quinta-Feira", 4, 345600},
    {"Sexta-Feira", 5, 432000},
    {"Sábado", 6, 518400},
    {"Domingo", 0, 0},
}};

// Days of the year before the first of each month from March (index 0) to
// December (index 9), in a common year; a leap year adds its 29 February.
inline constexpr std::array<std::int32_t, 10> DayOfYearOffsets{
    59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace orbivane
