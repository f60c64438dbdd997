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

// Whole-number roundings done with additions alone. The x87 instruction
// that rounds to a whole number, and the rounding-mode switches around a
// conversion to an integer, are slow on many processors, and their cost
// swings with code layout. Adding 2^63 to a magnitude below 2^62 leaves a
// sum whose 64-bit mantissa has no fraction bits, so the sum is the
// magnitude rounded to the nearest whole number, and taking 2^63 away again
// is exact. Every value rounded here lies below 2^62 in magnitude.
//
// That needs the x87 unit to round to 64 bits of mantissa, its setting at
// start-up; other code may lower it, and valgrind emulates it with 53 bits.
// Without the full width the roundings go through a 64-bit integer instead,
// which is exact at any precision.
class WholeRounding {
public:
    WholeRounding() {
        volatile Extended one = 1;
        additionsAreExact_ = (Shift + one) - Shift == 1;
    }

    // The integer part: truncation toward zero.
    Extended IntegerPart(Extended value) const {
        if (!additionsAreExact_) [[unlikely]] {
            return static_cast<Extended>(static_cast<std::int64_t>(value));
        }
        const Extended magnitude = value < 0 ? -value : value;
        Extended whole = (magnitude + Shift) - Shift;
        if (whole > magnitude) {
            whole = whole - 1;
        }
        return value < 0 ? -whole : whole;
    }

    Extended FractionalPart(Extended value) const { return value - IntegerPart(value); }

    // The rounding of a Julian date to its day number: halves go up, so
    // that 00:00:00, which lies exactly halfway, belongs to its own date.
    // The fraction is split off exactly, so the comparison is exact at every
    // size.
    Extended RoundHalfUp(Extended julianDate) const {
        const Extended whole = IntegerPart(julianDate);
        return julianDate - whole >= 0.5L ? whole + 1 : whole;
    }

private:
    static constexpr Extended Shift = 9223372036854775808.0L;  // 2^63
    bool additionsAreExact_;
};

}  // namespace

GpsTimeResult CalculateGpsTime(const DateTimeInput& input) {
    GpsTimeResult result{};
    const WholeRounding rounding;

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
        rounding.IntegerPart(static_cast<Extended>(k::DaysPerMeanJulianYear) * static_cast<Extended>(shiftedYear));
    const Extended monthTerm = rounding.IntegerPart(k::DaysPerMonthFactor * static_cast<Extended>(shiftedMonth + 1));
    Extended julianDate = monthTerm + yearTerm;
    julianDate = julianDate + static_cast<Extended>(input.Day);
    julianDate = julianDate + static_cast<Extended>(timeOfDayHours) / k::HoursPerDay;
    julianDate = julianDate + k::JulianDateFormulaOffsetDays;

    // Whole and below 2^53: exact as a double.
    result.JulianDayNumber = static_cast<double>(rounding.RoundHalfUp(julianDate));

    // N is whole and the epoch is not, so the quotient is never whole and
    // truncation counts completed weeks.
    const Extended daysSinceEpoch = static_cast<Extended>(result.JulianDayNumber) - k::GpsEpochJulianDate;
    result.WeekNumber = static_cast<double>(rounding.IntegerPart(daysSinceEpoch / k::DaysPerWeek));

    // The leap rule of this calendar: a year divisible by 4, with no century
    // rule, read from the fraction of year / 4.
    const bool shiftedYearDivisibleByFour =
        rounding.FractionalPart(static_cast<Extended>(shiftedYear) / k::YearsPerLeapCycle) == 0.0L;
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
    const Extended weekdayProduct = rounding.FractionalPart(static_cast<Extended>(weeksOfDays)) * k::DaysPerWeek;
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
