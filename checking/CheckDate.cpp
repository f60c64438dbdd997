#include "checking/CheckConstants.h"
#include "checking/InputChecks.h"
#include "gnss/CalendarConstants.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orbivane {
namespace {

namespace k = checks;

// The date is kept apart from the record so that the time members are never
// touched and the record changes only when the check returns.
struct Date {
    std::int32_t Day, Month, Year;
};

// The checks' own leap rule, defined on year / 4 in floating point: a leap
// year leaves a fractional part (quotient minus its truncation toward
// zero) that is not greater than zero. That fraction is never positive for
// a year of 0 or below, so every such year is leap; above 0 it is
// divisibility by 4, as in the calendar of CalculateGpsTime, with no
// century rule.
bool IsLeapYearOfTheChecks(std::int32_t year) {
    return year <= 0 || year % calendar::YearsPerLeapCycle == 0;
}

// A month 1 to 12 and a day 1 to its length: February's from the leap
// rule above, the others' from the common year.
bool PassesDayMonthTest(const Date& date) {
    if (date.Month < 1 || date.Month > calendar::MonthsPerYear || date.Day < 1) {
        return false;
    }
    if (date.Month == calendar::February) {
        return date.Day <=
               (IsLeapYearOfTheChecks(date.Year) ? calendar::DaysInLeapFebruary : calendar::DaysInCommonFebruary);
    }
    return date.Day <= calendar::DaysInCommonMonth[static_cast<std::size_t>(date.Month - 1)];
}

bool PassesValidityTest(const Date& date) {
    return date.Year >= k::EarliestYear && PassesDayMonthTest(date);
}

// Holds exactly for 01/01/1980 to 05/01/1980 among dates that pass the
// validity test; on other dates it is not a "before the start" test.
bool PassesBeforeStartTest(const Date& date) {
    return (date.Year <= k::StartYear && date.Month <= k::StartMonth && date.Day < k::StartDay) ||
           (date.Year <= k::StartYear && date.Month < k::StartMonth);
}

// The fields are read back rather than assumed to hold what was written:
// what the user sees afterwards is what the calculation uses.
Date RunCorrectionPass(const Date& present, FieldAccess& fields, MessageSink& messages) {
    if (!PassesDayMonthTest(present)) {
        messages.Show(std::string(k::NonexistentDayMessage));
        // Written before the next message opens, so the user sees them
        // while that message is open.
        fields.WriteInteger(InputField::Day, k::InterimDay);
        fields.WriteInteger(InputField::Month, k::InterimMonth);
    }
    messages.Show(std::string(k::StartDateMessage));
    fields.WriteInteger(InputField::Day, k::CorrectedDay);
    fields.WriteInteger(InputField::Month, k::CorrectedMonth);
    fields.WriteInteger(InputField::Year, k::CorrectedYear);

    Date readBack{};
    readBack.Day = fields.ReadInteger(InputField::Day);
    readBack.Month = fields.ReadInteger(InputField::Month);
    readBack.Year = fields.ReadInteger(InputField::Year);
    return readBack;
}

}  // namespace

void CheckDate(DateTimeInput& input, FieldAccess& fields, MessageSink& messages) {
    Date present{input.Day, input.Month, input.Year};

    // The before-start test is kept off the first path: it is meaningful
    // only for dates that passed the validity test.
    if (!PassesValidityTest(present)) {
        do {
            present = RunCorrectionPass(present, fields, messages);
        } while (!PassesValidityTest(present));
    } else if (PassesBeforeStartTest(present)) {
        do {
            present = RunCorrectionPass(present, fields, messages);
        } while (PassesBeforeStartTest(present) || !PassesDayMonthTest(present));
    }

    input.Day = present.Day;
    input.Month = present.Month;
    input.Year = present.Year;
}

}  // namespace orbivane
