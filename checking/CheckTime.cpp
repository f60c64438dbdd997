#include "checking/CheckConstants.h"
#include "checking/InputChecks.h"
#include "gnss/CalendarConstants.h"

#include <cstdint>
#include <string>

namespace orbivane {
namespace {

namespace k = checks;

// Kept apart from the record so that the record changes only when the
// check returns.
struct TimeOfDay {
    std::int32_t Hour, Minute, Second;
};

bool PassesRangeTest(const TimeOfDay& time) {
    return time.Hour >= 0 && time.Hour <= calendar::LastHourOfDay && time.Minute >= 0 &&
           time.Minute <= calendar::LastMinuteOfHour && time.Second >= 0 && time.Second <= calendar::LastSecondOfMinute;
}

bool IsStartDay(const DateTimeInput& input) {
    return input.Day == k::StartDay && input.Month == k::StartMonth && input.Year == k::StartYear;
}

// On the start day only the second is looked at: 12:30:00 is refused there
// as much as 00:00:00 is.
bool IsRefused(const TimeOfDay& time, bool startDay) {
    return !PassesRangeTest(time) || (startDay && time.Second == k::StartDayRefusedSecond);
}

// The fields are read back rather than assumed to hold what was written:
// what the user sees afterwards is what the calculation uses.
TimeOfDay RunCorrectionPass(bool startDay, FieldAccess& fields, MessageSink& messages) {
    if (startDay) {
        messages.Show(std::string(k::StartInstantMessage));
    }
    messages.Show(std::string(k::TimeRangeMessage));
    fields.WriteInteger(InputField::Hour, k::CorrectedHour);
    fields.WriteInteger(InputField::Minute, k::CorrectedMinute);
    fields.WriteInteger(InputField::Second, k::CorrectedSecond);

    TimeOfDay readBack{};
    readBack.Hour = fields.ReadInteger(InputField::Hour);
    readBack.Minute = fields.ReadInteger(InputField::Minute);
    readBack.Second = fields.ReadInteger(InputField::Second);
    return readBack;
}

}  // namespace

void CheckTime(DateTimeInput& input, FieldAccess& fields, MessageSink& messages) {
    const bool startDay = IsStartDay(input);
    TimeOfDay present{input.Hour, input.Minute, input.Second};

    while (IsRefused(present, startDay)) {
        present = RunCorrectionPass(startDay, fields, messages);
    }

    input.Hour = present.Hour;
    input.Minute = present.Minute;
    input.Second = present.Second;
}

}  // namespace orbivane
