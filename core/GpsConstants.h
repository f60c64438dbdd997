#pragma once

#include "gnss/CalendarConstants.h"

#include <cstdint>
#include <limits>

// The calendar is defined by the rounding of 80-bit extended arithmetic: a
// narrower long double would let 23:59:59 of very large years round into
// the next day.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "Orbivane needs long double with at least a 64-bit mantissa "
              "(x87 80-bit extended precision, as on x86-64 Linux)");

// The constants of the window's Julian-date formula, in the types that the
// formula defines them in.
namespace orbivane::julian_formula {

// Held as 32-bit floats, as the formula defines them, each taken from the
// integer facts of CalendarConstants.h; each is exact in that width.
inline constexpr float MinutesPerHour = static_cast<float>(calendar::MinutesPerHour);
inline constexpr float SecondsPerHour = static_cast<float>(calendar::SecondsPerHour);
inline constexpr float HoursPerDay = static_cast<float>(calendar::HoursPerDay);
inline constexpr float DaysPerWeek = static_cast<float>(calendar::DaysPerWeek);
inline constexpr float YearsPerLeapCycle = static_cast<float>(calendar::YearsPerLeapCycle);
// A common year and a quarter of the leap day: 365.25.
inline constexpr float DaysPerMeanJulianYear =
    static_cast<float>(calendar::DaysPerCommonYear) + 1.0f / YearsPerLeapCycle;
// Julian days begin at noon: the epoch's midnight is half a day before its
// day number.
inline constexpr float GpsEpochJulianDate = static_cast<float>(calendar::GpsEpochJulianDayNumber) - 0.5f;
inline constexpr float JulianDateFormulaOffsetDays = 1720981.5f;

static_assert(static_cast<std::int64_t>(MinutesPerHour) == calendar::MinutesPerHour &&
                  static_cast<std::int64_t>(SecondsPerHour) == calendar::SecondsPerHour &&
                  static_cast<std::int64_t>(HoursPerDay) == calendar::HoursPerDay &&
                  static_cast<std::int64_t>(DaysPerWeek) == calendar::DaysPerWeek &&
                  static_cast<std::int64_t>(YearsPerLeapCycle) == calendar::YearsPerLeapCycle,
              "the whole-number floats must hold their integers exactly");
static_assert(static_cast<double>(DaysPerMeanJulianYear) * calendar::YearsPerLeapCycle ==
                      calendar::YearsPerLeapCycle * calendar::DaysPerCommonYear + 1 &&
                  static_cast<double>(GpsEpochJulianDate) ==
                      static_cast<double>(calendar::GpsEpochJulianDayNumber) - 0.5 &&
                  static_cast<double>(JulianDateFormulaOffsetDays) == 1720981.5,
              "the fractional floats must hold their values exactly");

// The month factor of the formula, as the extended value nearest to
// 30.6001 days.
inline constexpr long double DaysPerMonthFactor = 30.6001L;

// The 32-bit integer multipliers of the seconds of week.
inline constexpr std::int32_t SecondsPerHourInteger = static_cast<std::int32_t>(calendar::SecondsPerHour);
inline constexpr std::int32_t SecondsPerMinute = static_cast<std::int32_t>(calendar::SecondsPerMinute);

}  // namespace orbivane::julian_formula
