#include "cli/Commands.h"

#include "cli/CliMessages.h"
#include "cli/DayReport.h"
#include "cli/HelpText.h"
#include "cli/InputAcceptance.h"
#include "cli/InputSyntax.h"
#include "cli/ReportFormats.h"
#include "cli/TodayUtc.h"
#include "core/GpsCalendarInverse.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr WrittenTime DefaultTime{0, 0, 0};

// A date and time ready for the calculation, or the lines that tell why
// there is none.
struct Resolved {
    DateTimeInput Input{};
    std::vector<std::string> Refusal;  // empty when Input was accepted
};

Resolved Refused(std::vector<std::string> lines) {
    return {{}, std::move(lines)};
}

std::vector<std::string> ProgramMessage(std::string_view message, std::string_view subject) {
    return {std::string(MessagePrefix) + std::string(message) + std::string(subject), std::string(UsageHint)};
}

Resolved RefusedByProgram(std::string_view message, std::string_view subject) {
    return Refused(ProgramMessage(message, subject));
}

// The window's checks decide; their messages are passed on as they stand.
Resolved WithTime(const WrittenDate& date, const std::optional<std::string>& timeText) {
    WrittenTime time = DefaultTime;
    if (timeText) {
        const std::optional<WrittenTime> written = ReadTime(*timeText);
        if (!written) {
            return RefusedByProgram(InvalidTimeMessage, *timeText);
        }
        time = *written;
    }
    const DateTimeInput input{date.Day, date.Month, date.Year, time.Hour, time.Minute, time.Second};
    std::vector<std::string> messages = RefusalMessages(input);
    if (!messages.empty()) {
        return Refused(std::move(messages));
    }
    return {input, {}};
}

Resolved FromDateText(std::string_view dateText, const std::optional<std::string>& timeText) {
    const std::optional<WrittenDate> date = ReadDate(dateText);
    if (!date) {
        return RefusedByProgram(InvalidDateMessage, dateText);
    }
    return WithTime(*date, timeText);
}

Resolved FromCalendarDate(const std::optional<CalendarDate>& date, std::string_view noDateMessage,
                          const std::string& subject, const std::optional<std::string>& timeText) {
    if (!date) {
        return RefusedByProgram(noDateMessage, subject);
    }
    return WithTime({date->Day, date->Month, date->Year}, timeText);
}

Resolved FromWeekDay(const Request& request) {
    const std::optional<std::int64_t> week = ReadWideCount(request.First);
    if (!week) {
        return RefusedByProgram(InvalidWeekMessage, "--week: " + request.First);
    }
    const std::optional<std::int32_t> day = ReadCount(request.Second);
    if (!day) {
        return RefusedByProgram(InvalidNumberMessage, "--day: " + request.Second);
    }
    return FromCalendarDate(DateOfGpsWeekDay(*week, *day), NoDateOfWeekDayMessage,
                            "--week " + request.First + " --day " + request.Second, request.Time);
}

Resolved FromYearDay(const Request& request) {
    const std::optional<std::int32_t> year = ReadCount(request.First);
    if (!year) {
        return RefusedByProgram(InvalidNumberMessage, "--year: " + request.First);
    }
    const std::optional<std::int32_t> dayOfYear = ReadCount(request.Second);
    if (!dayOfYear) {
        return RefusedByProgram(InvalidNumberMessage, "--doy: " + request.Second);
    }
    return FromCalendarDate(DateOfYearDay(*year, *dayOfYear), NoDateOfYearDayMessage,
                            "--year " + request.First + " --doy " + request.Second, request.Time);
}

int Report(const std::vector<std::string>& refusal, std::ostream& err) {
    for (const std::string& line : refusal) {
        err << line << '\n';
    }
    return ExitRefused;
}

void WriteDay(const DayReport& report, OutputFormat format, bool singleDay, std::ostream& out) {
    switch (format) {
    case OutputFormat::Text:
        if (singleDay) {
            WriteTextBlock(report, out);
        } else {
            WriteTextLine(report, out);
        }
        return;
    case OutputFormat::Json:
        WriteJsonLine(report, out);
        return;
    case OutputFormat::Csv:
        WriteCsvLine(report, out);
        return;
    }
}

void WriteHeader(OutputFormat format, std::ostream& out) {
    if (format == OutputFormat::Csv) {
        WriteCsvHeader(out);
    }
}

int RunSingleDay(const Resolved& day, OutputFormat format, std::ostream& out, std::ostream& err) {
    if (!day.Refusal.empty()) {
        return Report(day.Refusal, err);
    }
    WriteHeader(format, out);
    WriteDay(DescribeDay(day.Input), format, true, out);
    return ExitSuccess;
}

std::int64_t JulianDayNumberOf(const DateTimeInput& input) {
    return static_cast<std::int64_t>(CalculateGpsTime(input).JulianDayNumber);
}

// Both ends pass the window's checks with the time, so every day between
// them does too: they are existing dates after the first, and the one time
// rule that depends on the date (06/01/1980) can only meet the first day.
int RunRange(const Request& request, std::ostream& out, std::ostream& err) {
    const Resolved first = FromDateText(request.First, request.Time);
    if (!first.Refusal.empty()) {
        return Report(first.Refusal, err);
    }
    const Resolved last = FromDateText(request.Second, request.Time);
    if (!last.Refusal.empty()) {
        return Report(last.Refusal, err);
    }
    const std::int64_t firstDayNumber = JulianDayNumberOf(first.Input);
    const std::int64_t lastDayNumber = JulianDayNumberOf(last.Input);
    if (firstDayNumber > lastDayNumber) {
        return Report(ProgramMessage(ReversedRangeMessage, request.First + " > " + request.Second), err);
    }

    WriteHeader(request.Format, out);
    DateTimeInput input = first.Input;
    for (std::int64_t dayNumber = firstDayNumber; dayNumber <= lastDayNumber; ++dayNumber) {
        const CalendarDate date = *DateOfJulianDayNumber(dayNumber);
        input.Day = date.Day;
        input.Month = date.Month;
        input.Year = date.Year;
        WriteDay(DescribeDay(input), request.Format, false, out);
    }
    return ExitSuccess;
}

}  // namespace

int RunRequest(const Request& request, std::ostream& out, std::ostream& err) {
    switch (request.Mode) {
    case RequestMode::Help:
        WriteHelp(out);
        return ExitSuccess;
    case RequestMode::Range:
        return RunRange(request, out, err);
    case RequestMode::Today:
        return RunSingleDay(WithTime(TodayUtc(), request.Time), request.Format, out, err);
    case RequestMode::Date:
        return RunSingleDay(FromDateText(request.First, request.Time), request.Format, out, err);
    case RequestMode::WeekDay:
        return RunSingleDay(FromWeekDay(request), request.Format, out, err);
    case RequestMode::YearDay:
        break;
    }
    return RunSingleDay(FromYearDay(request), request.Format, out, err);
}

}  // namespace orbivane::cli
