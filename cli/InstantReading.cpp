#include "cli/InstantReading.h"

#include "cli/CliMessages.h"
#include "cli/InputSyntax.h"
#include "cli/ShownArgument.h"
#include "core/CalendarConstants.h"
#include "core/IsoCalendar.h"
#include "core/LeapSeconds.h"

#include <algorithm>
#include <utility>

namespace orbivane::cli {
namespace {

using calendar::LastDayOfWeek;
using calendar::LastSecondOfMinute;
using calendar::LastSecondOfWeek;
using calendar::LeapSecondOfMinute;

constexpr gps::TimeOfDay Midnight{0, 0, 0};
constexpr std::int64_t FirstYear = gps::EpochDate.Year;
constexpr std::string_view Blanks = " \t";

std::string Refusal(std::string_view message, std::string_view argument) {
    return std::string(message) + ShownArgument(argument);
}

Reading Refused(std::string_view message, std::string_view argument) {
    return {ReadingKind::Refused, 0, Refusal(message, argument)};
}

Reading Refused(std::string message) {
    return {ReadingKind::Refused, 0, std::move(message)};
}

Reading Accepted(std::int64_t gpsSeconds) {
    return {ReadingKind::Accepted, gpsSeconds, {}};
}

// "--week: 12x", for a count that is not one.
std::optional<std::int64_t> ReadOptionCount(std::string_view option, std::string_view text, std::string& refusal) {
    std::optional<std::int64_t> count = ReadCount(text);
    if (!count) {
        refusal = std::string(InvalidCountMessage) + std::string(option) + ": " + ShownArgument(text);
    }
    return count;
}

// A day counted from the epoch that lies within the calendar, or the
// refusal for a date before or after it.
std::optional<std::int64_t> DayWithinCalendar(const iso::IsoDate& date, std::string_view shown, std::string& refusal) {
    if (date.Year > iso::LastYear) {
        refusal = Refusal(AfterCalendarMessage(), shown);
        return std::nullopt;
    }
    const std::int64_t days = gps::DaysFromEpoch(date);
    if (days < 0) {
        refusal = Refusal(BeforeGpsTimeMessage(), shown);
        return std::nullopt;
    }
    return days;
}

Reading WithTime(std::optional<std::int64_t> days, const Request& request, LeapSecondSource& leapSeconds,
                 std::string_view shown, std::string& refusal) {
    if (!days) {
        return Refused(std::move(refusal));
    }
    const std::optional<gps::TimeOfDay> time = ReadTimeOfDay(request.Time, request.Utc, refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    return InstantOfDay(*days, *time, request.Utc, leapSeconds, shown);
}

// The value of --week: a count within the calendar's weeks, or the refusal.
std::optional<std::int64_t> ReadWeek(const std::string& text, std::string& refusal) {
    const std::optional<std::int64_t> week = ReadOptionCount("--week", text, refusal);
    if (week && *week > gps::LastWeek) {
        refusal = Refusal(WeekOutOfRangeMessage(), text);
        return std::nullopt;
    }
    return week;
}

Reading FromWeekDay(const Request& request) {
    std::string refusal;
    const std::optional<std::int64_t> week = ReadWeek(request.First, refusal);
    if (!week) {
        return Refused(std::move(refusal));
    }
    const std::optional<std::int64_t> day = ReadOptionCount("--day", request.Second, refusal);
    if (!day) {
        return Refused(std::move(refusal));
    }
    if (*day > LastDayOfWeek) {
        return Refused(DayOfWeekOutOfRangeMessage, request.Second);
    }
    const std::int64_t days = *week * gps::DaysPerWeek + *day;
    if (days > gps::LastDay) {
        return Refused(AfterCalendarMessage(), "--week " + request.First + " --day " + request.Second);
    }
    const std::optional<gps::TimeOfDay> time = ReadTimeOfDay(request.Time, false, refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    return Accepted(gps::SecondsSinceEpoch(days, *time));
}

Reading FromWeekSeconds(const Request& request) {
    std::string refusal;
    const std::optional<std::int64_t> week = ReadWeek(request.First, refusal);
    if (!week) {
        return Refused(std::move(refusal));
    }
    const std::optional<std::int64_t> secondsOfWeek = ReadOptionCount("--sow", request.Second, refusal);
    if (!secondsOfWeek) {
        return Refused(std::move(refusal));
    }
    if (*secondsOfWeek > LastSecondOfWeek) {
        return Refused(SecondsOfWeekOutOfRangeMessage(), request.Second);
    }
    const std::int64_t seconds = *week * gps::SecondsPerWeek + *secondsOfWeek;
    if (seconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), "--week " + request.First + " --sow " + request.Second);
    }
    return Accepted(seconds);
}

Reading FromYearDay(const Request& request, LeapSecondSource& leapSeconds) {
    std::string refusal;
    const std::optional<std::int64_t> year = ReadOptionCount("--year", request.First, refusal);
    if (!year) {
        return Refused(std::move(refusal));
    }
    if (*year < FirstYear || *year > iso::LastYear) {
        return Refused(YearOutOfRangeMessage(), request.First);
    }
    const std::optional<std::int64_t> dayOfYear = ReadOptionCount("--doy", request.Second, refusal);
    if (!dayOfYear) {
        return Refused(std::move(refusal));
    }
    const std::string shown = "--year " + request.First + " --doy " + request.Second;
    const std::optional<iso::IsoDate> date = *dayOfYear <= iso::DaysPerLeapYear
                                                 ? iso::DateOfYearDay(*year, static_cast<std::int32_t>(*dayOfYear))
                                                 : std::nullopt;
    if (!date) {
        return Refused(NonexistentDayOfYearMessage, shown);
    }
    const std::optional<std::int64_t> days = DayWithinCalendar(*date, shown, refusal);
    return WithTime(days, request, leapSeconds, shown, refusal);
}

Reading FromMjd(const Request& request, LeapSecondSource& leapSeconds) {
    std::string refusal;
    const std::optional<std::int64_t> mjd = ReadOptionCount("--mjd", request.First, refusal);
    if (!mjd) {
        return Refused(std::move(refusal));
    }
    if (*mjd < gps::EpochModifiedJulianDay) {
        return Refused(MjdBeforeGpsTimeMessage(), request.First);
    }
    if (*mjd > gps::LastModifiedJulianDay) {
        return Refused(MjdAfterCalendarMessage(), request.First);
    }
    return WithTime(*mjd - gps::EpochModifiedJulianDay, request, leapSeconds, "--mjd " + request.First, refusal);
}

Reading FromGpsSeconds(const Request& request) {
    std::string refusal;
    const std::optional<std::int64_t> seconds = ReadOptionCount("--gps-seconds", request.First, refusal);
    if (!seconds) {
        return Refused(std::move(refusal));
    }
    if (*seconds > gps::LastSecond) {
        return Refused(GpsSecondsAfterCalendarMessage(), request.First);
    }
    return Accepted(*seconds);
}

Reading FromDate(std::string_view dateText, const std::optional<std::string>& timeText, bool utc,
                 LeapSecondSource& leapSeconds) {
    std::string refusal;
    const std::optional<std::int64_t> days = ReadDay(dateText, refusal);
    if (!days) {
        return Refused(std::move(refusal));
    }
    const std::optional<gps::TimeOfDay> time = ReadTimeOfDay(timeText, utc, refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    const std::string shown = std::string(dateText) + (timeText ? " " + *timeText : std::string());
    return InstantOfDay(*days, *time, utc, leapSeconds, shown);
}

}  // namespace

std::optional<gps::TimeOfDay> ReadTimeOfDay(const std::optional<std::string>& text, bool utc, std::string& refusal) {
    if (!text) {
        return Midnight;
    }
    const std::optional<WrittenTime> written = ReadTime(*text);
    if (!written) {
        refusal = Refusal(UnreadTimeMessage, *text);
        return std::nullopt;
    }
    const bool leapSecond = utc && written->Second == LeapSecondOfMinute;
    if (written->Hour >= gps::HoursPerDay || written->Minute >= gps::MinutesPerHour ||
        (written->Second > LastSecondOfMinute && !leapSecond)) {
        refusal = Refusal(TimeOutsideDayMessage, *text);
        return std::nullopt;
    }
    return gps::TimeOfDay{static_cast<std::int32_t>(written->Hour), static_cast<std::int32_t>(written->Minute),
                          static_cast<std::int32_t>(written->Second)};
}

std::optional<std::int64_t> ReadDay(std::string_view text, std::string& refusal) {
    const std::optional<WrittenDate> written = ReadDate(text);
    if (!written) {
        refusal = Refusal(UnreadDateMessage, text);
        return std::nullopt;
    }
    // Month and day have at most two digits; the year may be any count.
    const iso::IsoDate date{written->Year, static_cast<std::int32_t>(written->Month),
                            static_cast<std::int32_t>(written->Day)};
    if (!iso::IsExistingDate(date)) {
        refusal = Refusal(NonexistentDateMessage, text);
        return std::nullopt;
    }
    return DayWithinCalendar(date, text, refusal);
}

Reading InstantOfDay(std::int64_t daysFromEpoch, const gps::TimeOfDay& time, bool utc, LeapSecondSource& leapSeconds,
                     std::string_view shown) {
    if (!utc) {
        return Accepted(gps::SecondsSinceEpoch(daysFromEpoch, time));
    }
    const utc::LeapSecondList* list = leapSeconds.List();
    if (list == nullptr) {
        return {ReadingKind::NoLeapSeconds, 0, {}};
    }
    const utc::GpsOfUtcResult converted = utc::GpsOfUtc(*list, daysFromEpoch, time);
    switch (converted.Reading) {
    case utc::UtcReading::NoSuchSecond:
        return Refused(NoLeapSecondMessage, shown);
    case utc::UtcReading::RemovedSecond:
        return Refused(RemovedSecondMessage, shown);
    case utc::UtcReading::BeforeTheList:
        return Refused(BeforeGpsTimeMessage(), shown);
    case utc::UtcReading::Accepted:
        break;
    }
    // A UTC instant on the calendar's last day may lie past its end in
    // GPS time; none on or after its first lies before it.
    if (converted.GpsSeconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), shown);
    }
    if (converted.GpsSeconds < 0) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    return Accepted(converted.GpsSeconds);
}

Reading ReadRequestInstant(const Request& request, LeapSecondSource& leapSeconds) {
    switch (request.Mode) {
    case RequestMode::WeekDay:
        return FromWeekDay(request);
    case RequestMode::WeekSeconds:
        return FromWeekSeconds(request);
    case RequestMode::YearDay:
        return FromYearDay(request, leapSeconds);
    case RequestMode::Mjd:
        return FromMjd(request, leapSeconds);
    case RequestMode::GpsSeconds:
        return FromGpsSeconds(request);
    default:
        break;
    }
    return FromDate(request.First, request.Time, request.Utc, leapSeconds);
}

namespace {

std::optional<CalendarSpan> SpanOf(std::int64_t year, std::int32_t firstMonth, std::int32_t lastMonth, bool wholeYear) {
    const std::int64_t first = std::max<std::int64_t>(gps::DaysFromEpoch({year, firstMonth, 1}), 0);
    const std::int64_t last = gps::DaysFromEpoch({year, lastMonth, iso::DaysInMonth(year, lastMonth)});
    return CalendarSpan{year, wholeYear ? std::nullopt : std::optional(firstMonth), first, last};
}

}  // namespace

std::optional<CalendarSpan> ReadMonth(std::string_view text, std::string& refusal) {
    const std::optional<WrittenYearMonth> written = ReadYearMonth(text);
    if (!written) {
        refusal = Refusal(UnreadMonthMessage, text);
        return std::nullopt;
    }
    if (written->Month < 1 || written->Month > iso::MonthsPerYear) {
        refusal = Refusal(NonexistentMonthMessage, text);
        return std::nullopt;
    }
    if (written->Year < FirstYear) {
        refusal = Refusal(MonthBeforeGpsTimeMessage(), text);
        return std::nullopt;
    }
    if (written->Year > iso::LastYear) {
        refusal = Refusal(MonthAfterCalendarMessage(), text);
        return std::nullopt;
    }
    const auto month = static_cast<std::int32_t>(written->Month);
    return SpanOf(written->Year, month, month, false);
}

std::optional<CalendarSpan> ReadYear(std::string_view text, std::string& refusal) {
    const std::optional<std::int64_t> year = ReadOptionCount("--year", text, refusal);
    if (!year) {
        return std::nullopt;
    }
    if (*year < FirstYear || *year > iso::LastYear) {
        refusal = Refusal(YearOutOfRangeMessage(), text);
        return std::nullopt;
    }
    return SpanOf(*year, 1, iso::MonthsPerYear, true);
}

Reading ReadInputLine(std::string_view line, bool utc, LeapSecondSource& leapSeconds) {
    const auto nextField = [&line]() {
        line.remove_prefix(std::min(line.find_first_not_of(Blanks), line.size()));
        const std::string_view field = line.substr(0, line.find_first_of(Blanks));
        line.remove_prefix(field.size());
        return field;
    };
    const std::string_view date = nextField();
    const std::string_view time = nextField();
    const std::string_view extra = nextField();
    if (!extra.empty()) {
        return Refused(ExtraFieldMessage, extra);
    }
    return FromDate(date, time.empty() ? std::nullopt : std::optional<std::string>(time), utc, leapSeconds);
}

}  // namespace orbivane::cli
