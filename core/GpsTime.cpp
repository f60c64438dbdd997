#include "core/GpsTime.h"

#include "gnss/CalendarConstants.h"
#include "core/CalendarTables.h"
#include "core/GpsConstants.h"

#include <cmath>
#include <cstdint>

namespace orbivane {
namespace {

using Extended = long double;
namespace k = julian_formula;

using calendar::DaysInJanuary;
using calendar::February;
using calendar::January;
using calendar::March;
using calendar::MonthsPerYear;

// The roundings are the C library's, which are exact for every extended
// value whatever precision the x87 unit is set to. Every value rounded here
// is positive: the earliest accepted date is far past the start of Julian
// dates.

Extended FractionalPart(Extended value) {
    return value - std::trunc(value);
}

// The rounding of a Julian date to its day number: halves go up, so that
// 00:00:00, which lies exactly halfway, belongs to its own date. For a
// positive value, rounding halves away from zero is rounding them up.
Extended RoundHalfUp(Extended julianDate) {
    return std::round(julianDate);
}

}  // namespace

GpsTimeResult CalculateGpsTime(const DateTimeInput& input) {
    GpsTimeResult result{};

    // Each operation is spelled as its own extended operation so that the
    // rounding follows the formula step by step, left to right.
    Extended hourFraction = static_cast<Extended>(input.Minute) / k::MinutesPerHour;
    Extended timeSum = static_cast<Extended>(input.Hour) + hourFraction;
    timeSum = timeSum + static_cast<Extended>(input.Second) / k::SecondsPerHour;
    const double timeOfDayHours = static_cast<double>(timeSum);

    const std::int32_t savedDay = input.Day;
    const std::int32_t savedMonth = input.Month;

    // January and February close the year before, so that the leap day is
    // the last day of the shifted year and month lengths follow the 30.6001
    // pattern.
    std::int32_t shiftedYear = input.Year;
    std::int32_t shiftedMonth = input.Month;
    if (input.Month <= February) {
        shiftedYear = input.Year - 1;
        shiftedMonth = input.Month + MonthsPerYear;
    }

    // Both integer parts are exact: 365.25 x year is exact in 64 bits of
    // mantissa and the month products lie far from whole numbers.
    const Extended yearTerm =
        std::trunc(static_cast<Extended>(k::DaysPerMeanJulianYear) * static_cast<Extended>(shiftedYear));
    const Extended monthTerm = std::trunc(k::DaysPerMonthFactor * static_cast<Extended>(shiftedMonth + 1));
    Extended julianDate = monthTerm + yearTerm;
    julianDate = julianDate + static_cast<Extended>(input.Day);
    julianDate = julianDate + static_cast<Extended>(timeOfDayHours) / k::HoursPerDay;
    julianDate = julianDate + k::JulianDateFormulaOffsetDays;

    // Whole and below 2^53: exact as a double.
    result.JulianDayNumber = static_cast<double>(RoundHalfUp(julianDate));

    // N is whole and the epoch is not, so the quotient is never whole and
    // truncation counts completed weeks.
    const Extended daysSinceEpoch = static_cast<Extended>(result.JulianDayNumber) - k::GpsEpochJulianDate;
    result.WeekNumber = static_cast<double>(std::trunc(daysSinceEpoch / k::DaysPerWeek));

    // The leap rule of this calendar: a year divisible by 4, with no century
    // rule, read from the fraction of year / 4.
    const bool shiftedYearDivisibleByFour =
        FractionalPart(static_cast<Extended>(shiftedYear) / k::YearsPerLeapCycle) == 0.0L;
    const std::int32_t leapDay = (shiftedYearDivisibleByFour && savedMonth > February) ? 1 : 0;

    if (savedMonth == January) {
        result.DayOfYear = savedDay;
    } else if (savedMonth == February) {
        result.DayOfYear = savedDay + DaysInJanuary;
    } else {
        result.DayOfYear = savedDay + leapDay + DayOfYearOffsets[static_cast<std::size_t>(savedMonth - March)];
    }

    // N/7 kept as a double has an error far below 1/7 for every N below
    // 10^12, so seven times its fraction rounds to N modulo 7 exactly.
    const double weeksOfDays = static_cast<double>(static_cast<Extended>(result.JulianDayNumber) / k::DaysPerWeek);
    const Extended weekdayProduct = FractionalPart(static_cast<Extended>(weeksOfDays)) * k::DaysPerWeek;
    const auto weekdayIndex = static_cast<std::size_t>(std::llround(weekdayProduct));
    const WeekdayRow& weekday = WeekdayTable[weekdayIndex];
    result.WeekdayName = std::string(weekday.Name);
    result.GpsDayOfWeek = weekday.GpsDayOfWeek;

    // The products are 32-bit integer products; the sums run in extended
    // arithmetic in this order.
    Extended secondsOfWeek =
        static_cast<Extended>(input.Hour * k::SecondsPerHourInteger) + static_cast<Extended>(weekday.SecondsOffset);
    secondsOfWeek = secondsOfWeek + static_cast<Extended>(input.Minute * k::SecondsPerMinute);
    secondsOfWeek = secondsOfWeek + static_cast<Extended>(input.Second);
    result.SecondsOfWeek = static_cast<double>(secondsOfWeek);

    return result;
}

}  // namespace orbivane
