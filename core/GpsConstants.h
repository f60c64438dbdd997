#pragma once

#include <cstdint>
#include <limits>

// The calendar is defined by the rounding of 80-bit extended arithmetic: a
// narrower long double would let 23:59:59 of very large years round into
// the next day.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "Orbivane needs long double with at least a 64-bit mantissa "
              "(x87 80-bit extended precision, as on x86-64 Linux)");

namespace orbivane::constants {

// Held as 32-bit floats, as the Julian-date formula defines them; each is
// exact in that width.
inline constexpr float MinutesPerHour = 60.0f;
inline constexpr float SecondsPerHour = 3600.0f;
inline constexpr float HoursPerDay = 24.0f;
inline constexpr float DaysPerMeanJulianYear = 365.25f;
inline constexpr float JulianDateFormulaOffsetDays = 1720981.5f;
inline constexpr float GpsEpochJulianDate = 2444244.5f;  // Sunday 06/01/1980 00:00:00
inline constexpr float DaysPerWeek = 7.0f;
inline constexpr float YearsPerLeapCycle = 4.0f;

// The month factor of the Julian-date formula, as the extended value
// nearest to 30.6001 days.
inline constexpr long double DaysPerMonthFactor = 30.6001L;

// Months and month lengths of the civil calendar.
inline constexpr std::int32_t January = 1;
inline constexpr std::int32_t February = 2;
inline constexpr std::int32_t March = 3;
inline constexpr std::int32_t MonthsPerYear = 12;
inline constexpr std::int32_t DaysInJanuary = 31;

// Integer multipliers of the seconds of week.
inline constexpr std::int32_t SecondsPerHourInteger = 3600;
inline constexpr std::int32_t SecondsPerMinute = 60;

static_assert(JulianDateFormulaOffsetDays == 1720981.5 && GpsEpochJulianDate == 2444244.5 &&
                  DaysPerMeanJulianYear == 365.25,
              "the float constants must hold their values exactly");

}  // namespace orbivane::constants
