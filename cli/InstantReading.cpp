#include "cli/InstantReading.h"

#include "cli/CliMessages.h"
#include "cli/InputSyntax.h"
#include "cli/ShownArgument.h"
#include "gnss/CalendarConstants.h"
#include "gnss/DecimalFraction.h"
#include "gnss/IsoCalendar.h"
#include "gnss/LeapSeconds.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace orbivane::cli {
namespace {

using calendar::LastDayOfWeek;
using calendar::LastSecondOfMinute;
using calendar::LastSecondOfWeek;
using calendar::LeapSecondOfMinute;
using decimal::NanosecondsPerSecond;

constexpr ClockTime Midnight{{0, 0, 0}, 0};
constexpr std::int64_t FirstYear = gps::EpochDate.Year;
constexpr std::string_view Blanks = " \t";
constexpr char IsoTimeDesignator = 'T';
constexpr char UtcDesignator = 'Z';
constexpr std::size_t RinexEpochFields = 6;  // year, month, day, hour, minute, second

std::string Refusal(std::string_view message, std::string_view argument) {
    return std::string(message) + ShownArgument(argument);
}

Reading Refused(std::string_view message, std::string_view argument) {
    return {ReadingKind::Refused, {}, Refusal(message, argument)};
}

Reading Refused(std::string message) {
    return {ReadingKind::Refused, {}, std::move(message)};
}

Reading Accepted(const gps::Instant& instant) {
    return {ReadingKind::Accepted, instant, {}};
}

gps::Instant InstantOfNanoseconds(std::int64_t nanoseconds) {
    return {nanoseconds / NanosecondsPerSecond, static_cast<std::int32_t>(nanoseconds % NanosecondsPerSecond)};
}

// An instant of any scale, once in GPS time, within the calendar.
Reading WithinGpsTime(const gps::Instant& instant, std::string_view shown) {
    if (instant.Seconds < 0) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    if (instant.Seconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return Accepted(instant);
}

// "--week: 12x", for a count that is not one.
std::optional<std::int64_t> ReadOptionCount(std::string_view option, std::string_view text, std::string& refusal) {
    std::optional<std::int64_t> count = ReadCount(text);
    if (!count) {
        refusal = std::string(InvalidCountMessage) + std::string(option) + ": " + ShownArgument(text);
    }
    return count;
}

// A count of seconds with up to nine digits of fraction, as --sow,
// --gps-seconds, --sod and --unix take it.
std::optional<gps::Instant> ReadOptionSeconds(std::string_view option, std::string_view text, std::string& refusal) {
    const std::optional<WrittenDecimal> written = ReadDecimal(text, false);
    if (!written) {
        refusal = std::string(InvalidDecimalMessage) + std::string(option) + ": " + ShownArgument(text);
        return std::nullopt;
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        refusal = std::string(TooManyFractionDigitsMessage) + std::string(option) + ": " + ShownArgument(text);
        return std::nullopt;
    }
    return gps::Instant{written->Whole, *nanoseconds};
}

// A day counted from the epoch that lies within the calendar, or the
// refusal for a date before or after it. A scale whose clock is ahead of
// GPS time or behind it by less than a day (BeiDou's first 14 s of GPS
// time are on 1980-01-05, TT's last 51.184 s past 2147483647-12-31) may
// name a day either side: its instants are judged once in GPS time.
std::int64_t DaySlack(scales::TimeScale scale) {
    return scales::DatesFollowGps(scale) ? 0 : 1;
}

std::optional<std::int64_t> DayWithinCalendar(const iso::IsoDate& date, scales::TimeScale scale, std::string_view shown,
                                              std::string& refusal) {
    const std::int64_t slack = DaySlack(scale);
    if (date.Year > iso::LastYear + slack) {
        refusal = Refusal(AfterCalendarMessage(), shown);
        return std::nullopt;
    }
    const std::int64_t days = gps::DaysFromEpoch(date);
    if (days < -slack) {
        refusal = Refusal(BeforeGpsTimeMessage(), shown);
        return std::nullopt;
    }
    if (days > gps::LastDay + slack) {
        refusal = Refusal(AfterCalendarMessage(), shown);
        return std::nullopt;
    }
    return days;
}

Reading ScaleFault(scales::ScaleReading fault, std::string_view shown) {
    switch (fault) {
    case scales::ScaleReading::NoList:
        return {ReadingKind::NoLeapSeconds, {}, {}};
    case scales::ScaleReading::NoSuchSecond:
        return Refused(NoLeapSecondMessage, shown);
    case scales::ScaleReading::RemovedSecond:
        return Refused(RemovedSecondMessage, shown);
    case scales::ScaleReading::BeforeTheList:
    case scales::ScaleReading::Accepted:
        break;
    }
    return Refused(BeforeGpsTimeMessage(), shown);
}

// A day on a scale's clock: its first instant in GPS time and its length,
// a second more or less on a day with a leap second.
struct ScaleDay {
    gps::Instant Start;
    std::int64_t LengthNanoseconds;
};

// The day, or nothing and in fault the reading that says why: no list for
// a scale with leap seconds, or a day the list does not reach.
std::optional<ScaleDay> DayOnScale(std::int64_t daysFromEpoch, scales::TimeScale scale, LeapSecondSource& leapSeconds,
                                   std::string_view shown, Reading& fault) {
    const utc::LeapSecondList* list = scales::FollowsLeapSeconds(scale) ? leapSeconds.List() : nullptr;
    if (scales::FollowsLeapSeconds(scale) && list == nullptr) {
        fault = {ReadingKind::NoLeapSeconds, {}, {}};
        return std::nullopt;
    }
    const std::optional<gps::Instant> start = scales::StartOfScaleDay(scale, daysFromEpoch, list);
    const std::optional<gps::Instant> next = scales::StartOfScaleDay(scale, daysFromEpoch + 1, list);
    if (!start || !next) {
        fault = Refused(BeforeGpsTimeMessage(), shown);
        return std::nullopt;
    }
    return ScaleDay{*start, scales::NanosecondsBetween(*start, *next)};
}

// The instant a span of nanoseconds into a day of a scale, the span less
// than the day's length.
Reading IntoScaleDay(std::int64_t daysFromEpoch, std::int64_t nanosecondsIntoDay, scales::TimeScale scale,
                     LeapSecondSource& leapSeconds, std::string_view shown, std::string_view outsideDayMessage) {
    Reading fault{ReadingKind::Refused, {}, {}};
    const std::optional<ScaleDay> day = DayOnScale(daysFromEpoch, scale, leapSeconds, shown, fault);
    if (!day) {
        return fault;
    }
    if (nanosecondsIntoDay >= day->LengthNanoseconds) {
        return Refused(outsideDayMessage, shown);
    }
    return WithinGpsTime(scales::Shifted(day->Start, InstantOfNanoseconds(nanosecondsIntoDay)), shown);
}

Reading WithTime(std::optional<std::int64_t> days, const Request& request, LeapSecondSource& leapSeconds,
                 std::string_view shown, std::string& refusal) {
    if (!days) {
        return Refused(std::move(refusal));
    }
    const std::optional<ClockTime> time =
        ReadTimeOfDay(request.Time, scales::FollowsLeapSeconds(request.Scale), refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    return InstantOfDay(*days, *time, request.Scale, leapSeconds, shown);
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
    const std::optional<ClockTime> time = ReadTimeOfDay(request.Time, false, refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    return Accepted({gps::SecondsSinceEpoch(days, time->Time), time->Nanoseconds});
}

Reading FromWeekAndSeconds(std::int64_t week, const std::string& secondsText, std::string_view shown) {
    std::string refusal;
    const std::optional<gps::Instant> secondsOfWeek = ReadOptionSeconds("--sow", secondsText, refusal);
    if (!secondsOfWeek) {
        return Refused(std::move(refusal));
    }
    if (secondsOfWeek->Seconds > LastSecondOfWeek) {
        return Refused(SecondsOfWeekOutOfRangeMessage(), secondsText);
    }
    const std::int64_t seconds = week * gps::SecondsPerWeek + secondsOfWeek->Seconds;
    if (seconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return Accepted({seconds, secondsOfWeek->Nanoseconds});
}

Reading FromWeekSeconds(const Request& request) {
    std::string refusal;
    const std::optional<std::int64_t> week = ReadWeek(request.First, refusal);
    if (!week) {
        return Refused(std::move(refusal));
    }
    return FromWeekAndSeconds(*week, request.Second, "--week " + request.First + " --sow " + request.Second);
}

// A week as a receiver gives it: ten bits and the roll-overs since 1980.
Reading FromWeek10Seconds(const Request& request) {
    std::string refusal;
    const std::optional<std::int64_t> week10 = ReadOptionCount("--week10", request.First, refusal);
    if (!week10) {
        return Refused(std::move(refusal));
    }
    if (*week10 >= gps::WeeksPerRollover) {
        return Refused(Week10OutOfRangeMessage(), request.First);
    }
    const std::optional<std::int64_t> rollovers = ReadOptionCount("--rollover", request.Rollover, refusal);
    if (!rollovers) {
        return Refused(std::move(refusal));
    }
    const std::string shown =
        "--week10 " + request.First + " --rollover " + request.Rollover + " --sow " + request.Second;
    if (*rollovers > (gps::LastWeek - *week10) / gps::WeeksPerRollover) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return FromWeekAndSeconds(*rollovers * gps::WeeksPerRollover + *week10, request.Second, shown);
}

Reading FromYearDay(const Request& request, LeapSecondSource& leapSeconds) {
    std::string refusal;
    const std::optional<std::int64_t> year = ReadOptionCount("--year", request.First, refusal);
    if (!year) {
        return Refused(std::move(refusal));
    }
    if (*year < FirstYear || *year > iso::LastYear + DaySlack(request.Scale)) {
        return Refused(YearOutOfRangeMessage(), request.First);
    }
    const std::optional<std::int64_t> dayOfYear = ReadOptionCount("--doy", request.Second, refusal);
    if (!dayOfYear) {
        return Refused(std::move(refusal));
    }
    std::string shown = "--year " + request.First + " --doy " + request.Second;
    const std::optional<iso::IsoDate> date = *dayOfYear <= iso::DaysPerLeapYear
                                                 ? iso::DateOfYearDay(*year, static_cast<std::int32_t>(*dayOfYear))
                                                 : std::nullopt;
    if (!date) {
        return Refused(NonexistentDayOfYearMessage, shown);
    }
    const std::optional<std::int64_t> days = DayWithinCalendar(*date, request.Scale, shown, refusal);
    if (!request.SecondsOfDay || !days) {
        return WithTime(days, request, leapSeconds, shown, refusal);
    }
    const std::optional<gps::Instant> secondsOfDay = ReadOptionSeconds("--sod", *request.SecondsOfDay, refusal);
    if (!secondsOfDay) {
        return Refused(std::move(refusal));
    }
    shown += " --sod " + *request.SecondsOfDay;
    // Two days of seconds reach past any day's length and stay far from overflow.
    if (secondsOfDay->Seconds > 2 * gps::SecondsPerDay) {
        return Refused(SecondsOfDayOutOfRangeMessage, shown);
    }
    return IntoScaleDay(*days, secondsOfDay->Seconds * NanosecondsPerSecond + secondsOfDay->Nanoseconds, request.Scale,
                        leapSeconds, shown, SecondsOfDayOutOfRangeMessage);
}

// --mjd and --jd: a whole MJD takes a TIME operand as a date does; a
// fraction is the share of its day on the scale, and a day with a leap
// second is a second longer or shorter.
Reading FromDayNumber(const Request& request, LeapSecondSource& leapSeconds, bool julian) {
    const std::string_view option = julian ? "--jd" : "--mjd";
    const std::string shown = std::string(option) + " " + request.First;
    const std::optional<WrittenDecimal> written = ReadDecimal(request.First, false);
    if (!written) {
        return Refused(std::string(InvalidDecimalMessage) + std::string(option) + ": " + ShownArgument(request.First));
    }
    if (written->Fraction.size() > decimal::MostShareDigits) {
        return Refused(TooManyDayFractionDigitsMessage(), shown);
    }
    if (!written->Fraction.empty() && request.Time) {
        return Refused(FractionWithTimeMessage, shown + " " + *request.Time);
    }
    // The Julian date's half day: from noon its fraction is past .5.
    const bool afternoon = julian && !written->Fraction.empty() && written->Fraction.front() >= '5';
    std::int64_t modifiedJulianDay = written->Whole;
    if (julian) {
        modifiedJulianDay = written->Whole - gps::JulianMinusModifiedWholeDays - (afternoon ? 0 : 1);
    }
    const std::int64_t slack = DaySlack(request.Scale);
    if (modifiedJulianDay < gps::EpochModifiedJulianDay - slack) {
        return Refused(julian ? JdBeforeGpsTimeMessage() : MjdBeforeGpsTimeMessage(), request.First);
    }
    if (modifiedJulianDay > gps::LastModifiedJulianDay + slack) {
        return Refused(julian ? JdAfterCalendarMessage() : MjdAfterCalendarMessage(), request.First);
    }
    const std::int64_t days = modifiedJulianDay - gps::EpochModifiedJulianDay;
    if (!julian && written->Fraction.empty()) {
        std::string refusal;
        return WithTime(days, request, leapSeconds, shown, refusal);
    }
    Reading fault{ReadingKind::Refused, {}, {}};
    const std::optional<ScaleDay> day = DayOnScale(days, request.Scale, leapSeconds, shown, fault);
    if (!day) {
        return fault;
    }
    const std::int64_t dayLength = day->LengthNanoseconds;  // even: whole seconds of 1e9 ns
    std::int64_t share = written->Fraction.empty() ? 0 : decimal::ShareOfDigits(written->Fraction, dayLength);
    if (julian) {
        share += afternoon ? -dayLength / 2 : dayLength / 2;
    }
    // A share rounded up to the whole day is the next day's first instant.
    const gps::Instant instant = scales::Shifted(day->Start, InstantOfNanoseconds(share));
    return WithinGpsTime(instant, shown);
}

Reading FromGpsSeconds(const Request& request) {
    std::string refusal;
    const std::optional<gps::Instant> seconds = ReadOptionSeconds("--gps-seconds", request.First, refusal);
    if (!seconds) {
        return Refused(std::move(refusal));
    }
    if (seconds->Seconds > gps::LastSecond) {
        return Refused(GpsSecondsAfterCalendarMessage(), request.First);
    }
    return Accepted(*seconds);
}

// POSIX time counts every UTC day as 86400 s: it names no inserted second.
Reading FromUnix(const Request& request, LeapSecondSource& leapSeconds) {
    std::string refusal;
    const std::optional<gps::Instant> unixTime = ReadOptionSeconds("--unix", request.First, refusal);
    if (!unixTime) {
        return Refused(std::move(refusal));
    }
    const std::string shown = "--unix " + request.First;
    const std::int64_t civil = unixTime->Seconds - gps::EpochDaysFromUnixEpoch * gps::SecondsPerDay;
    if (civil < 0) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    const std::int64_t days = civil / gps::SecondsPerDay;
    if (days > gps::LastDay) {
        return Refused(AfterCalendarMessage(), shown);
    }
    const std::int64_t secondOfDay = civil % gps::SecondsPerDay;
    const ClockTime time{{static_cast<std::int32_t>(secondOfDay / gps::SecondsPerHour),
                          static_cast<std::int32_t>(secondOfDay % gps::SecondsPerHour / gps::SecondsPerMinute),
                          static_cast<std::int32_t>(secondOfDay % gps::SecondsPerMinute)},
                         unixTime->Nanoseconds};
    return InstantOfDay(days, time, scales::TimeScale::Utc, leapSeconds, shown);
}

// A date and a time read apart, on a scale that a final "Z" makes UTC.
Reading FromDateAndTime(std::string_view dateText, std::optional<std::string_view> timeText, ScaleChoice scale,
                        LeapSecondSource& leapSeconds, std::string_view shown) {
    if (timeText && timeText->ends_with(UtcDesignator)) {
        if (scale.Given && scale.Scale != scales::TimeScale::Utc) {
            return Refused(ZuluWithScaleMessage, shown);
        }
        timeText->remove_suffix(1);
        scale.Scale = scales::TimeScale::Utc;
    }
    std::string refusal;
    const std::optional<std::int64_t> days = ReadDay(dateText, scale.Scale, refusal);
    if (!days) {
        return Refused(std::move(refusal));
    }
    const std::optional<ClockTime> time = ReadTimeOfDay(timeText, scales::FollowsLeapSeconds(scale.Scale), refusal);
    if (!time) {
        return Refused(std::move(refusal));
    }
    return InstantOfDay(*days, *time, scale.Scale, leapSeconds, shown);
}

// The fields of a line or of one argument, split at blanks: up to one
// more than a RINEX epoch has, which tells every form too long apart.
// Kept in place, as every line of input is split.
struct Fields {
    std::array<std::string_view, RinexEpochFields + 1> Items;
    std::size_t Count;

    std::span<const std::string_view> All() const { return {Items.data(), Count}; }
};

bool IsBlank(char character) {
    return std::ranges::any_of(Blanks, [character](char blank) { return blank == character; });
}

// One pass over the characters: a search for any of the blanks would pass
// over each character once per blank.
Fields SplitFields(std::string_view text) {
    Fields fields{{}, 0};
    std::size_t index = 0;
    while (fields.Count < fields.Items.size()) {
        while (index < text.size() && IsBlank(text[index])) {
            ++index;
        }
        if (index == text.size()) {
            break;
        }
        const std::size_t start = index;
        while (index < text.size() && !IsBlank(text[index])) {
            ++index;
        }
        fields.Items[fields.Count++] = text.substr(start, index - start);
    }
    return fields;
}

// A date and a time field as a refusal shows them, a space between: the
// line's own text when one space parts them, which spares a copy; joined
// otherwise.
std::string_view DateAndTimeShown(std::string_view date, std::string_view time, std::string& joined) {
    const std::string_view between(date.end(), time.begin());
    if (between == " ") {
        return {date.begin(), time.end()};
    }
    joined.assign(date).append(" ").append(time);
    return joined;
}

// "2022-11-27T12:00:00.5Z" as a date and a time; any other text as a date.
Reading FromOneField(std::string_view field, const ScaleChoice& scale, LeapSecondSource& leapSeconds) {
    const std::size_t designator = field.find(IsoTimeDesignator);
    if (designator == std::string_view::npos) {
        return FromDateAndTime(field, std::nullopt, scale, leapSeconds, field);
    }
    return FromDateAndTime(field.substr(0, designator), field.substr(designator + 1), scale, leapSeconds, field);
}

// A RINEX epoch: its six fields make the ISO date and time that are read.
Reading FromRinexEpoch(std::span<const std::string_view> fields, const ScaleChoice& scale,
                       LeapSecondSource& leapSeconds, std::string_view shown) {
    const std::string date = std::string(fields[0]) + "-" + std::string(fields[1]) + "-" + std::string(fields[2]);
    const std::string time = std::string(fields[3]) + ":" + std::string(fields[4]) + ":" + std::string(fields[5]);
    return FromDateAndTime(date, time, scale, leapSeconds, shown);
}

Reading FromDateOperand(const Request& request, LeapSecondSource& leapSeconds) {
    const ScaleChoice scale{request.Scale, request.ScaleGiven};
    const Fields fields = SplitFields(request.First);
    if (fields.Count == 1 && !request.Time) {
        return FromOneField(fields.Items[0], scale, leapSeconds);
    }
    if (fields.Count > 1 && request.Time) {
        return Refused(TimeGivenTwiceMessage, *request.Time);
    }
    if (fields.Count == 2) {
        return FromDateAndTime(fields.Items[0], fields.Items[1], scale, leapSeconds, request.First);
    }
    if (fields.Count != 1) {
        return Refused(UnreadDateMessage, request.First);
    }
    return FromDateAndTime(request.First, request.Time, scale, leapSeconds,
                           request.First + (request.Time ? " " + *request.Time : std::string()));
}

}  // namespace

std::optional<ClockTime> ReadTimeOfDay(std::optional<std::string_view> text, bool leapSecondAllowed,
                                       std::string& refusal) {
    if (!text) {
        return Midnight;
    }
    const std::optional<WrittenTime> written = ReadTime(*text);
    if (!written) {
        refusal = Refusal(UnreadTimeMessage, *text);
        return std::nullopt;
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        refusal = Refusal(TooManyFractionDigitsMessage, *text);
        return std::nullopt;
    }
    const bool leapSecond = leapSecondAllowed && written->Second == LeapSecondOfMinute;
    if (written->Hour >= gps::HoursPerDay || written->Minute >= gps::MinutesPerHour ||
        (written->Second > LastSecondOfMinute && !leapSecond)) {
        refusal = Refusal(TimeOutsideDayMessage, *text);
        return std::nullopt;
    }
    return ClockTime{{static_cast<std::int32_t>(written->Hour), static_cast<std::int32_t>(written->Minute),
                      static_cast<std::int32_t>(written->Second)},
                     *nanoseconds};
}

std::optional<std::int64_t> ReadDay(std::string_view text, scales::TimeScale scale, std::string& refusal) {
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
    return DayWithinCalendar(date, scale, text, refusal);
}

Reading InstantOfDay(std::int64_t daysFromEpoch, const ClockTime& time, scales::TimeScale scale,
                     LeapSecondSource& leapSeconds, std::string_view shown) {
    const utc::LeapSecondList* list = scales::FollowsLeapSeconds(scale) ? leapSeconds.List() : nullptr;
    const scales::GpsOfScaleResult converted =
        scales::GpsOfScaleTime(scale, {daysFromEpoch, time.Time, time.Nanoseconds}, list);
    if (converted.Reading != scales::ScaleReading::Accepted) {
        return ScaleFault(converted.Reading, shown);
    }
    return WithinGpsTime(converted.Gps, shown);
}

Reading ReadRequestInstant(const Request& request, LeapSecondSource& leapSeconds) {
    switch (request.Mode) {
    case RequestMode::WeekDay:
        return FromWeekDay(request);
    case RequestMode::WeekSeconds:
        return FromWeekSeconds(request);
    case RequestMode::Week10Seconds:
        return FromWeek10Seconds(request);
    case RequestMode::YearDay:
        return FromYearDay(request, leapSeconds);
    case RequestMode::Mjd:
        return FromDayNumber(request, leapSeconds, false);
    case RequestMode::Jd:
        return FromDayNumber(request, leapSeconds, true);
    case RequestMode::GpsSeconds:
        return FromGpsSeconds(request);
    case RequestMode::Unix:
        return FromUnix(request, leapSeconds);
    default:
        break;
    }
    return FromDateOperand(request, leapSeconds);
}

std::optional<gps::Instant> ReadAddedSpan(std::string_view text, std::string& refusal) {
    const std::optional<WrittenDecimal> written = ReadDecimal(text, true);
    if (!written) {
        refusal = Refusal(std::string(InvalidDecimalMessage) + "--add: ", text);
        return std::nullopt;
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        refusal = Refusal(std::string(TooManyFractionDigitsMessage) + "--add: ", text);
        return std::nullopt;
    }
    if (!written->Negative) {
        return gps::Instant{written->Whole, *nanoseconds};
    }
    // -S.F is -(S + 1) + (1 - .F) when F is not zero.
    return *nanoseconds == 0
               ? gps::Instant{-written->Whole, 0}
               : gps::Instant{-written->Whole - 1, static_cast<std::int32_t>(NanosecondsPerSecond - *nanoseconds)};
}

Reading Moved(const Reading& reading, const gps::Instant& span, std::string_view shown) {
    // Beyond the calendar's seconds either way the sum leaves it; a span
    // within them keeps the sum within 64 bits.
    if (span.Seconds > gps::LastSecond || span.Seconds < -gps::LastSecond - 1) {
        return Refused(span.Seconds > 0 ? AfterCalendarMessage() : BeforeGpsTimeMessage(), shown);
    }
    return WithinGpsTime(scales::Shifted(reading.Gps, span), shown);
}

Reading ReadInputLine(std::string_view line, const ScaleChoice& scale, LeapSecondSource& leapSeconds) {
    const Fields fields = SplitFields(line);
    const std::string_view shown = line.substr(std::min(line.find_first_not_of(Blanks), line.size()));
    switch (fields.Count) {
    case 1:
        return FromOneField(fields.Items[0], scale, leapSeconds);
    case 2: {
        std::string joined;
        return FromDateAndTime(fields.Items[0], fields.Items[1], scale, leapSeconds,
                               DateAndTimeShown(fields.Items[0], fields.Items[1], joined));
    }
    case 3:
        return Refused(ExtraFieldMessage, fields.Items[2]);
    case RinexEpochFields:
        return FromRinexEpoch(fields.All(), scale, leapSeconds, shown);
    default:
        break;
    }
    return Refused(UnreadLineMessage, shown);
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

}  // namespace orbivane::cli
