#include "gnss/IsoCalendar.h"

#include <array>

namespace orbivane::iso {
namespace {

using calendar::DaysBeforeCommonMonth;
using calendar::DaysInCommonMonth;
using calendar::February;
using calendar::YearsPerCentury;
using calendar::YearsPerLeapCycle;

constexpr std::int64_t YearsPerEra = 400;
constexpr std::int64_t DaysPerEra = 146097;
// Days from 0000-03-01, the start of the era that the counts below use, to
// 1970-01-01.
constexpr std::int64_t DaysFromEraStartToUnixEpoch = 719468;

// Floor division by a positive divisor.
constexpr std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return (value >= 0 ? value : value - (divisor - 1)) / divisor;
}

}  // namespace

// The Gregorian rule.
bool IsLeapYear(std::int64_t year) {
    return year % YearsPerLeapCycle == 0 && (year % YearsPerCentury != 0 || year % YearsPerEra == 0);
}

std::int32_t DaysInMonth(std::int64_t year, std::int32_t month) {
    return DaysInCommonMonth[static_cast<std::size_t>(month - 1)] + (month == February && IsLeapYear(year) ? 1 : 0);
}

bool IsExistingDate(const IsoDate& date) {
    return date.Month >= 1 && date.Month <= MonthsPerYear && date.Day >= 1 &&
           date.Day <= DaysInMonth(date.Year, date.Month);
}

// Howard Hinnant's days_from_civil: the year is counted from March, so the
// leap day closes it, and eras of 400 years all hold DaysPerEra days.
std::int64_t DaysFromCivil(const IsoDate& date) {
    const std::int64_t year = date.Year - (date.Month <= February ? 1 : 0);
    const std::int64_t era = FloorDivide(year, YearsPerEra);
    const std::int64_t yearOfEra = year - era * YearsPerEra;                                      // [0, 399]
    const std::int64_t monthFromMarch = date.Month > February ? date.Month - 3 : date.Month + 9;  // [0, 11]
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.Day - 1;                 // [0, 365]
    const std::int64_t dayOfEra = yearOfEra * DaysPerCommonYear + yearOfEra / YearsPerLeapCycle -
                                  yearOfEra / YearsPerCentury + dayOfYear;  // [0, 146096]
    return era * DaysPerEra + dayOfEra - DaysFromEraStartToUnixEpoch;
}

// Hinnant's civil_from_days, the exact inverse of the count above.
IsoDate CivilFromDays(std::int64_t days) {
    const std::int64_t shifted = days + DaysFromEraStartToUnixEpoch;
    const std::int64_t era = FloorDivide(shifted, DaysPerEra);
    const std::int64_t dayOfEra = shifted - era * DaysPerEra;  // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (DaysPerEra - 1)) / DaysPerCommonYear;  // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (DaysPerCommonYear * yearOfEra + yearOfEra / YearsPerLeapCycle -
                                               yearOfEra / YearsPerCentury);                     // [0, 365]
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                               // [0, 11]
    const auto day = static_cast<std::int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);  // [1, 31]
    const auto month = static_cast<std::int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {yearOfEra + era * YearsPerEra + (month <= February ? 1 : 0), month, day};
}

std::int32_t DayOfYear(const IsoDate& date) {
    const std::size_t monthIndex = static_cast<std::size_t>(date.Month - 1);
    return DaysBeforeCommonMonth[monthIndex] + date.Day + (date.Month > February && IsLeapYear(date.Year) ? 1 : 0);
}

std::optional<IsoDate> DateOfYearDay(std::int64_t year, std::int32_t dayOfYear) {
    const std::int32_t length = IsLeapYear(year) ? DaysPerLeapYear : DaysPerCommonYear;
    if (dayOfYear < 1 || dayOfYear > length) {
        return std::nullopt;
    }
    return CivilFromDays(DaysFromCivil({year, 1, 1}) + dayOfYear - 1);
}

}  // namespace orbivane::iso
