#include "cli/InstantReading.h"

#include "cli/CliMessages.h"
#include "cli/InputSyntax.h"
#include "cli/ReportColumns.h"
#include "cli/ShownArgument.h"
#include "formats/EpochLine.h"
#include "gnss/CalendarConstants.h"
#include "gnss/DecimalFraction.h"
#include "gnss/IsoCalendar.h"
#include "gnss/LeapSeconds.h"
#include "gnss/WeekText.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <variant>

namespace orbivane::cli {
namespace {

constexpr std::string_view UnreadDateMessage = "data em forma não reconhecida (use AAAA-MM-DD ou DD/MM/AAAA): ";
constexpr std::string_view TooManyFractionDigitsMessage = "mais de nove casas decimais (o limite é o nanossegundo) em ";
constexpr std::string_view InvalidDecimalMessage =
    "número inválido (use algarismos e, se quiser, um ponto e a fração) em ";
constexpr std::string_view SecondsOfDayOutOfRangeMessage = "segundos do dia além do fim do dia: ";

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

// A bound of the calendar in a message is written as the records and the
// input write it.
std::string IsoDateText(const iso::IsoDate& date) {
    std::string text;
    AppendDate(text, date, DateStyle::Iso);
    return text;
}

std::string MonthText(const iso::IsoDate& date) {
    return ZeroPaddedDigits(date.Year, MinimumYearDigits) + "-" + ZeroPaddedDigits(date.Month, CalendarPartDigits);
}

// The bounds at which many readers refuse an instant.
std::string BeforeGpsTimeMessage() {
    return "data antes do início do tempo GPS (" + IsoDateText(gps::EpochDate) + "): ";
}

std::string AfterCalendarMessage() {
    return "data depois do fim do calendário (" + IsoDateText(gps::LastDate) + "): ";
}

std::string YearOutOfRangeMessage() {
    return "ano fora do calendário (" + std::to_string(gps::EpochDate.Year) + " a " +
           std::to_string(gps::LastDate.Year) + "): ";
}

Refusal Refused(std::string_view message, std::string_view argument) {
    return {std::string(message) + ShownArgument(argument)};
}

gps::Instant InstantOfNanoseconds(std::int64_t nanoseconds) {
    return {nanoseconds / NanosecondsPerSecond, static_cast<std::int32_t>(nanoseconds % NanosecondsPerSecond)};
}

// POSIX time's days are floored: a second before 1970 is of 1969-12-31.
std::int64_t UnixDays(std::int64_t unixTime) {
    return unixTime / gps::SecondsPerDay - (unixTime % gps::SecondsPerDay < 0 ? 1 : 0);
}

// A fault of the machine, not of the command line. A second of the GPS
// epoch's first day has the time of day of the clock's second of its day.
Refusal ClockBeforeGpsTime(std::int64_t unixTime) {
    const std::int64_t days = UnixDays(unixTime);
    std::string clock;
    AppendTime(clock, gps::Describe(unixTime - days * gps::SecondsPerDay).Time);
    return {"o relógio do sistema marca um instante antes do início do tempo GPS (" + IsoDateText(gps::EpochDate) +
                "): " + IsoDateText(iso::CivilFromDays(days)) + " " + clock + " UTC",
            true};
}

// An instant of any scale, once in GPS time, within the calendar.
Reading WithinGpsTime(const gps::Instant& instant, std::string_view shown) {
    if (instant.Seconds < 0) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    if (instant.Seconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return instant;
}

// "--week: 12x", for a count that is not one.
Refusable<std::int64_t> ReadOptionCount(std::string_view option, std::string_view text) {
    const std::optional<std::int64_t> count = ReadCount(text);
    if (!count) {
        return Refusal{std::string("número inválido (use só algarismos) em ") + std::string(option) + ": " +
                       ShownArgument(text)};
    }
    return *count;
}

// A count of seconds with up to nine digits of fraction, as --sow,
// --gps-seconds, --sod and --unix take it.
Refusable<gps::Instant> ReadOptionSeconds(std::string_view option, std::string_view text) {
    const std::optional<WrittenDecimal> written = ReadDecimal(text, false);
    if (!written) {
        return Refusal{std::string(InvalidDecimalMessage) + std::string(option) + ": " + ShownArgument(text)};
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        return Refusal{std::string(TooManyFractionDigitsMessage) + std::string(option) + ": " + ShownArgument(text)};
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

Refusable<std::int64_t> DayWithinCalendar(const iso::IsoDate& date, scales::TimeScale scale, std::string_view shown) {
    const std::int64_t slack = DaySlack(scale);
    if (date.Year > iso::LastYear + slack) {
        return Refused(AfterCalendarMessage(), shown);
    }
    const std::int64_t days = gps::DaysFromEpoch(date);
    if (days < -slack) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    if (days > gps::LastDay + slack) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return days;
}

Refusal ScaleFault(scales::ScaleReading fault, const LeapSecondSource& leapSeconds, std::string_view shown) {
    switch (fault) {
    case scales::ScaleReading::NoList:
        return leapSeconds.Unreadable();
    case scales::ScaleReading::NoSuchSecond:
        return Refused("não houve segundo bissexto inserido neste instante (UTC): ", shown);
    case scales::ScaleReading::RemovedSecond:
        return Refused("segundo removido da UTC (segundo bissexto negativo): ", shown);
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

// The day, or the refusal: no list for a scale with leap seconds, or a
// day the list does not reach.
Refusable<ScaleDay> DayOnScale(std::int64_t daysFromEpoch, scales::TimeScale scale, LeapSecondSource& leapSeconds,
                               std::string_view shown) {
    const utc::LeapSecondList* list = scales::FollowsLeapSeconds(scale) ? leapSeconds.List() : nullptr;
    if (scales::FollowsLeapSeconds(scale) && list == nullptr) {
        return leapSeconds.Unreadable();
    }
    const std::optional<gps::Instant> start = scales::StartOfScaleDay(scale, daysFromEpoch, list);
    const std::optional<gps::Instant> next = scales::StartOfScaleDay(scale, daysFromEpoch + 1, list);
    if (!start || !next) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    return ScaleDay{*start, scales::NanosecondsBetween(*start, *next)};
}

// The instant a span of nanoseconds into a day of a scale, the span less
// than the day's length.
Reading IntoScaleDay(std::int64_t daysFromEpoch, std::int64_t nanosecondsIntoDay, scales::TimeScale scale,
                     LeapSecondSource& leapSeconds, std::string_view shown, std::string_view outsideDayMessage) {
    const Refusable<ScaleDay> day = DayOnScale(daysFromEpoch, scale, leapSeconds, shown);
    if (!day) {
        return day.Why();
    }
    if (nanosecondsIntoDay >= day->LengthNanoseconds) {
        return Refused(outsideDayMessage, shown);
    }
    return WithinGpsTime(scales::Shifted(day->Start, InstantOfNanoseconds(nanosecondsIntoDay)), shown);
}

// A day of the request's scale at the time of its TIME operand.
Reading WithTime(std::int64_t days, const Request& request, LeapSecondSource& leapSeconds, std::string_view shown) {
    const Refusable<ClockTime> time = ReadTimeOfDay(request.Time, scales::FollowsLeapSeconds(request.Scale));
    if (!time) {
        return time.Why();
    }
    return InstantOfDay(days, *time, request.Scale, leapSeconds, shown);
}

// The value of --week: a count within the calendar's weeks, or the refusal.
Refusable<std::int64_t> ReadWeek(const std::string& text) {
    Refusable<std::int64_t> week = ReadOptionCount("--week", text);
    if (week && *week > gps::LastWeek) {
        return Refused("semana GPS fora do calendário (0 a " + std::to_string(gps::LastWeek) + "): ", text);
    }
    return week;
}

Reading FromWeekDay(const Request& request) {
    const Refusable<std::int64_t> week = ReadWeek(request.First);
    if (!week) {
        return week.Why();
    }
    const Refusable<std::int64_t> day = ReadOptionCount("--day", request.Second);
    if (!day) {
        return day.Why();
    }
    if (*day > LastDayOfWeek) {
        return Refused("dia da semana fora de 0 (domingo) a 6 (sábado): ", request.Second);
    }
    const std::int64_t days = *week * gps::DaysPerWeek + *day;
    if (days > gps::LastDay) {
        return Refused(AfterCalendarMessage(), "--week " + request.First + " --day " + request.Second);
    }
    const Refusable<ClockTime> time = ReadTimeOfDay(request.Time, false);
    if (!time) {
        return time.Why();
    }
    return gps::Instant{gps::SecondsSinceEpoch(days, time->Time), time->Nanoseconds};
}

Reading FromWeekAndSeconds(std::int64_t week, const std::string& secondsText, std::string_view shown) {
    const Refusable<gps::Instant> secondsOfWeek = ReadOptionSeconds("--sow", secondsText);
    if (!secondsOfWeek) {
        return secondsOfWeek.Why();
    }
    if (secondsOfWeek->Seconds > LastSecondOfWeek) {
        return Refused("segundos da semana fora de 0 a " + std::to_string(LastSecondOfWeek) + ": ", secondsText);
    }
    const std::int64_t seconds = week * gps::SecondsPerWeek + secondsOfWeek->Seconds;
    if (seconds > gps::LastSecond) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return gps::Instant{seconds, secondsOfWeek->Nanoseconds};
}

Reading FromWeekSeconds(const Request& request) {
    const Refusable<std::int64_t> week = ReadWeek(request.First);
    if (!week) {
        return week.Why();
    }
    return FromWeekAndSeconds(*week, request.Second, "--week " + request.First + " --sow " + request.Second);
}

// A week as a receiver gives it: ten bits and the roll-overs since 1980.
Reading FromWeek10Seconds(const Request& request) {
    const Refusable<std::int64_t> week10 = ReadOptionCount("--week10", request.First);
    if (!week10) {
        return week10.Why();
    }
    if (*week10 >= gps::WeeksPerRollover) {
        return Refused("semana de 10 bits fora de 0 a " + std::to_string(gps::WeeksPerRollover - 1) + ": ",
                       request.First);
    }
    const Refusable<std::int64_t> rollovers = ReadOptionCount("--rollover", request.Rollover);
    if (!rollovers) {
        return rollovers.Why();
    }
    const std::string shown =
        "--week10 " + request.First + " --rollover " + request.Rollover + " --sow " + request.Second;
    if (*rollovers > (gps::LastWeek - *week10) / gps::WeeksPerRollover) {
        return Refused(AfterCalendarMessage(), shown);
    }
    return FromWeekAndSeconds(*rollovers * gps::WeeksPerRollover + *week10, request.Second, shown);
}

Reading FromYearDay(const Request& request, LeapSecondSource& leapSeconds) {
    const Refusable<std::int64_t> year = ReadOptionCount("--year", request.First);
    if (!year) {
        return year.Why();
    }
    if (*year < FirstYear || *year > iso::LastYear + DaySlack(request.Scale)) {
        return Refused(YearOutOfRangeMessage(), request.First);
    }
    const Refusable<std::int64_t> dayOfYear = ReadOptionCount("--doy", request.Second);
    if (!dayOfYear) {
        return dayOfYear.Why();
    }
    std::string shown = "--year " + request.First + " --doy " + request.Second;
    const std::optional<iso::IsoDate> date = *dayOfYear <= iso::DaysPerLeapYear
                                                 ? iso::DateOfYearDay(*year, static_cast<std::int32_t>(*dayOfYear))
                                                 : std::nullopt;
    if (!date) {
        return Refused("dia do ano inexistente: ", shown);
    }
    const Refusable<std::int64_t> days = DayWithinCalendar(*date, request.Scale, shown);
    if (!days) {
        return days.Why();
    }
    if (!request.SecondsOfDay) {
        return WithTime(*days, request, leapSeconds, shown);
    }
    const Refusable<gps::Instant> secondsOfDay = ReadOptionSeconds("--sod", *request.SecondsOfDay);
    if (!secondsOfDay) {
        return secondsOfDay.Why();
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
        return Refusal{std::string(InvalidDecimalMessage) + std::string(option) + ": " + ShownArgument(request.First)};
    }
    if (written->Fraction.size() > decimal::MostShareDigits) {
        return Refused("mais de " + std::to_string(decimal::MostShareDigits) + " casas decimais em ", shown);
    }
    if (!written->Fraction.empty() && request.Time) {
        return Refused("um MJD com fração já diz a hora: ", shown + " " + *request.Time);
    }
    // The Julian date's half day: from noon its fraction is past .5.
    const bool afternoon = julian && !written->Fraction.empty() && written->Fraction.front() >= '5';
    std::int64_t modifiedJulianDay = written->Whole;
    if (julian) {
        modifiedJulianDay = written->Whole - gps::JulianMinusModifiedWholeDays - (afternoon ? 0 : 1);
    }
    const std::int64_t slack = DaySlack(request.Scale);
    if (modifiedJulianDay < gps::EpochModifiedJulianDay - slack) {
        // The epoch's JD is its MJD and 2400000.5.
        return Refused(
            julian ? "JD antes do início do tempo GPS (" +
                         std::to_string(gps::EpochModifiedJulianDay + gps::JulianMinusModifiedWholeDays) + ".5): "
                   : "MJD antes do início do tempo GPS (" + std::to_string(gps::EpochModifiedJulianDay) + "): ",
            request.First);
    }
    if (modifiedJulianDay > gps::LastModifiedJulianDay + slack) {
        // The calendar ends just before the JD of the day after its last.
        return Refused(
            julian ? "JD depois do fim do calendário (antes de " +
                         std::to_string(gps::LastModifiedJulianDay + 1 + gps::JulianMinusModifiedWholeDays) + ".5): "
                   : "MJD depois do fim do calendário (" + std::to_string(gps::LastModifiedJulianDay) + "): ",
            request.First);
    }
    const std::int64_t days = modifiedJulianDay - gps::EpochModifiedJulianDay;
    if (!julian && written->Fraction.empty()) {
        return WithTime(days, request, leapSeconds, shown);
    }
    const Refusable<ScaleDay> day = DayOnScale(days, request.Scale, leapSeconds, shown);
    if (!day) {
        return day.Why();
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
    const Refusable<gps::Instant> seconds = ReadOptionSeconds("--gps-seconds", request.First);
    if (!seconds) {
        return seconds.Why();
    }
    if (seconds->Seconds > gps::LastSecond) {
        return Refused("segundos GPS depois do fim do calendário (" + std::to_string(gps::LastSecond) + "): ",
                       request.First);
    }
    return *seconds;
}

// POSIX time counts every UTC day as 86400 s: it names no inserted second.
Reading FromUnix(const Request& request, LeapSecondSource& leapSeconds) {
    const Refusable<gps::Instant> unixTime = ReadOptionSeconds("--unix", request.First);
    if (!unixTime) {
        return unixTime.Why();
    }
    const std::string shown = "--unix " + request.First;
    const std::int64_t civil = UtcClockSinceGpsEpoch(unixTime->Seconds);
    if (civil < 0) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    const std::int64_t days = civil / gps::SecondsPerDay;
    if (days > gps::LastDay) {
        return Refused(AfterCalendarMessage(), shown);
    }
    // GPS time's clock counts every day as 86400 s as well.
    const ClockTime time{gps::Describe(civil).Time, unixTime->Nanoseconds};
    return InstantOfDay(days, time, scales::TimeScale::Utc, leapSeconds, shown);
}

// A date and a time read apart, on a scale that a final "Z" makes UTC.
Reading FromDateAndTime(std::string_view dateText, std::optional<std::string_view> timeText, ScaleChoice scale,
                        LeapSecondSource& leapSeconds, std::string_view shown) {
    if (timeText && timeText->ends_with(UtcDesignator)) {
        if (scale.Given && scale.Scale != scales::TimeScale::Utc) {
            return Refused("o Z final diz UTC, outra escala que a de --scale: ", shown);
        }
        timeText->remove_suffix(1);
        scale.Scale = scales::TimeScale::Utc;
    }
    const Refusable<std::int64_t> days = ReadDay(dateText, scale.Scale);
    if (!days) {
        return days.Why();
    }
    const Refusable<ClockTime> time = ReadTimeOfDay(timeText, scales::FollowsLeapSeconds(scale.Scale));
    if (!time) {
        return time.Why();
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
    const std::size_t dateEnd = date.size();
    const auto timeStart = static_cast<std::size_t>(time.data() - date.data());
    if (timeStart == dateEnd + 1 && date.data()[dateEnd] == ' ') {
        return {date.data(), timeStart + time.size()};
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

// An epoch line of a RINEX file, on the scale that its format defines for
// it; where the format leaves the scale to the file's header (an
// observation epoch, a RINEX 2 navigation record), on --scale's, GPS time
// unless given. A scale given that differs from the line's is refused.
Reading FromEpochLine(const formats::LineEpoch& epoch, const ScaleChoice& choice, LeapSecondSource& leapSeconds,
                      std::string_view shown) {
    const scales::TimeScale scale = epoch.Scale.value_or(choice.Scale);
    if (choice.Given && scale != choice.Scale) {
        return Refused("a linha RINEX está em " + std::string(scales::NameOf(scale)) +
                           ", como o formato define, e --scale diz " + std::string(scales::NameOf(choice.Scale)) + ": ",
                       shown);
    }
    if (epoch.Time.DaysFromEpoch < -DaySlack(scale)) {
        return Refused(BeforeGpsTimeMessage(), shown);
    }
    if (epoch.Time.Time.Second > LastSecondOfMinute && !scales::FollowsLeapSeconds(scale)) {
        return Refused("segundo 60 numa escala sem segundos bissextos (" + std::string(scales::NameOf(scale)) + "): ",
                       shown);
    }
    return InstantOfDay(epoch.Time.DaysFromEpoch, {epoch.Time.Time, epoch.Time.Nanoseconds}, scale, leapSeconds, shown);
}

// Every epoch line has six fields or more, and the lines of epoch records
// that hold none (a continuation of a RINEX 2 satellite list, an event
// without an epoch) open with a blank or a ">": a date of one or two
// fields is read at once, without the cost of a refusal's message.
bool MayBeEpochLine(std::string_view line, std::size_t fieldCount) {
    return fieldCount > 2 || line.starts_with(' ') || line.starts_with('>');
}

Reading FromDateOperand(const Request& request, LeapSecondSource& leapSeconds) {
    const ScaleChoice scale{request.Scale, request.ScaleGiven};
    const Fields fields = SplitFields(request.First);
    if (fields.Count == 1 && !request.Time) {
        return FromOneField(fields.Items[0], scale, leapSeconds);
    }
    if (fields.Count > 1 && request.Time) {
        return Refused("a hora já vem com a data: ", *request.Time);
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

Refusable<ClockTime> ReadTimeOfDay(std::optional<std::string_view> text, bool leapSecondAllowed) {
    if (!text) {
        return Midnight;
    }
    const std::optional<WrittenTime> written = ReadTime(*text);
    if (!written) {
        return Refused("hora em forma não reconhecida (use HH:MM:SS ou HH:MM:SS.F): ", *text);
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        return Refused(TooManyFractionDigitsMessage, *text);
    }
    const bool leapSecond = leapSecondAllowed && written->Second == LeapSecondOfMinute;
    if (written->Hour >= gps::HoursPerDay || written->Minute >= gps::MinutesPerHour ||
        (written->Second > LastSecondOfMinute && !leapSecond)) {
        return Refused("hora fora do dia: ", *text);
    }
    return ClockTime{{static_cast<std::int32_t>(written->Hour), static_cast<std::int32_t>(written->Minute),
                      static_cast<std::int32_t>(written->Second)},
                     *nanoseconds};
}

Refusable<std::int64_t> ReadDay(std::string_view text, scales::TimeScale scale) {
    const std::optional<WrittenDate> written = ReadDate(text);
    if (!written) {
        return Refused(UnreadDateMessage, text);
    }
    // Month and day have at most two digits; the year may be any count.
    const iso::IsoDate date{written->Year, static_cast<std::int32_t>(written->Month),
                            static_cast<std::int32_t>(written->Day)};
    if (!iso::IsExistingDate(date)) {
        return Refused("data inexistente: ", text);
    }
    return DayWithinCalendar(date, scale, text);
}

Reading InstantOfDay(std::int64_t daysFromEpoch, const ClockTime& time, scales::TimeScale scale,
                     LeapSecondSource& leapSeconds, std::string_view shown) {
    const utc::LeapSecondList* list = scales::FollowsLeapSeconds(scale) ? leapSeconds.List() : nullptr;
    const scales::GpsOfScaleResult converted =
        scales::GpsOfScaleTime(scale, {daysFromEpoch, time.Time, time.Nanoseconds}, list);
    if (converted.Reading != scales::ScaleReading::Accepted) {
        return ScaleFault(converted.Reading, leapSeconds, shown);
    }
    return WithinGpsTime(converted.Gps, shown);
}

bool BeforeGpsTime(std::int64_t daysFromEpoch, const ClockTime& time, scales::TimeScale scale,
                   LeapSecondSource& leapSeconds) {
    const utc::LeapSecondList* list = scales::FollowsLeapSeconds(scale) ? leapSeconds.List() : nullptr;
    const scales::GpsOfScaleResult converted =
        scales::GpsOfScaleTime(scale, {daysFromEpoch, time.Time, time.Nanoseconds}, list);
    return converted.Reading == scales::ScaleReading::Accepted && converted.Gps.Seconds < 0;
}

// The system clock counts UTC without its leap seconds, as the list's
// changes are dated; the list gives GPS time.
Reading ReadPresent(std::int64_t unixTime, LeapSecondSource& leapSeconds) {
    const utc::LeapSecondList* list = leapSeconds.List();
    if (list == nullptr) {
        return leapSeconds.Unreadable();
    }
    const Refusable<std::int64_t> civil = ReadPresentClock(unixTime);
    if (!civil) {
        return civil.Why();
    }
    const utc::GpsOfUtcResult present = utc::GpsOfUtc(*list, *civil / gps::SecondsPerDay, gps::Describe(*civil).Time);
    if (present.Reading == utc::UtcReading::Accepted && present.GpsSeconds >= 0) {
        return gps::Instant{present.GpsSeconds, 0};
    }
    return ClockBeforeGpsTime(unixTime);
}

Refusable<std::int64_t> ReadPresentClock(std::int64_t unixTime) {
    const std::int64_t civil = UtcClockSinceGpsEpoch(unixTime);
    if (civil < 0) {
        return ClockBeforeGpsTime(unixTime);
    }
    return civil;
}

// Today is the date of the present instant on the scale that the time is
// read in.
Reading AtTimeOfToday(const gps::Instant& present, std::string_view time, scales::TimeScale scale,
                      LeapSecondSource& leapSeconds) {
    const Refusable<ClockTime> clock = ReadTimeOfDay(time, scales::FollowsLeapSeconds(scale));
    if (!clock) {
        return clock.Why();
    }
    const std::optional<scales::ScaleTime> today = scales::ScaleTimeOf(scale, present, leapSeconds.List());
    return InstantOfDay(today->DaysFromEpoch, *clock, scale, leapSeconds, "--today " + std::string(time));
}

iso::IsoDate UtcDateOf(std::int64_t unixTime) {
    return iso::CivilFromDays(UnixDays(unixTime));
}

std::int64_t UtcClockSinceGpsEpoch(std::int64_t unixTime) {
    return unixTime - gps::EpochDaysFromUnixEpoch * gps::SecondsPerDay;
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
    // The modes that are not of one instant never come here.
    case RequestMode::Date:
    case RequestMode::Help:
    case RequestMode::Version:
    case RequestMode::Today:
    case RequestMode::Range:
    case RequestMode::Batch:
    case RequestMode::Month:
    case RequestMode::YearSheet:
    case RequestMode::Span:
        break;
    }
    return FromDateOperand(request, leapSeconds);
}

Refusable<gps::Instant> ReadAddedSpan(std::string_view text) {
    const std::optional<WrittenDecimal> written = ReadDecimal(text, true);
    if (!written) {
        return Refused(std::string(InvalidDecimalMessage) + "--add: ", text);
    }
    const std::optional<std::int32_t> nanoseconds =
        written->Fraction.empty() ? 0 : decimal::NanosecondsOfDigits(written->Fraction);
    if (!nanoseconds) {
        return Refused(std::string(TooManyFractionDigitsMessage) + "--add: ", text);
    }
    if (!written->Negative) {
        return gps::Instant{written->Whole, *nanoseconds};
    }
    // -S.F is -(S + 1) + (1 - .F) when F is not zero.
    return *nanoseconds == 0
               ? gps::Instant{-written->Whole, 0}
               : gps::Instant{-written->Whole - 1, static_cast<std::int32_t>(NanosecondsPerSecond - *nanoseconds)};
}

Reading Moved(const gps::Instant& instant, const gps::Instant& span, std::string_view shown) {
    // Beyond the calendar's seconds either way the sum leaves it; a span
    // within them keeps the sum within 64 bits.
    if (span.Seconds > gps::LastSecond || span.Seconds < -gps::LastSecond - 1) {
        return Refused(span.Seconds > 0 ? AfterCalendarMessage() : BeforeGpsTimeMessage(), shown);
    }
    return WithinGpsTime(scales::Shifted(instant, span), shown);
}

Reading ReadInputLine(std::string_view line, const ScaleChoice& scale, LeapSecondSource& leapSeconds) {
    const Fields fields = SplitFields(line);
    const std::string_view shown = line.substr(std::min(line.find_first_not_of(Blanks), line.size()));
    if (MayBeEpochLine(line, fields.Count)) {
        const std::variant<formats::LineEpoch, formats::NotAnEpoch> read = formats::ReadEpochLine(line);
        if (const auto* epoch = std::get_if<formats::LineEpoch>(&read)) {
            return FromEpochLine(*epoch, scale, leapSeconds, shown);
        }
        const auto& notAnEpoch = std::get<formats::NotAnEpoch>(read);
        if (notAnEpoch.OfEpochRecord) {
            return Refused(notAnEpoch.Why + ": ", shown);
        }
    }
    switch (fields.Count) {
    case 1:
        return FromOneField(fields.Items[0], scale, leapSeconds);
    case 2: {
        std::string joined;
        return FromDateAndTime(fields.Items[0], fields.Items[1], scale, leapSeconds,
                               DateAndTimeShown(fields.Items[0], fields.Items[1], joined));
    }
    case 3:
        return Refused("campo a mais: ", fields.Items[2]);
    case RinexEpochFields:
        return FromRinexEpoch(fields.All(), scale, leapSeconds, shown);
    default:
        break;
    }
    return Refused(
        "linha em forma não reconhecida (use DATA [HORA], DATAThora ou a época RINEX AAAA MM DD HH MM SS.F): ", shown);
}

namespace {

CalendarSpan SpanOf(std::int64_t year, std::int32_t firstMonth, std::int32_t lastMonth, bool wholeYear) {
    const std::int64_t first = std::max<std::int64_t>(gps::DaysFromEpoch({year, firstMonth, 1}), 0);
    const std::int64_t last = gps::DaysFromEpoch({year, lastMonth, iso::DaysInMonth(year, lastMonth)});
    return CalendarSpan{year, wholeYear ? std::nullopt : std::optional(firstMonth), first, last};
}

}  // namespace

Refusable<CalendarSpan> ReadMonth(std::string_view text) {
    const std::optional<WrittenYearMonth> written = ReadYearMonth(text);
    if (!written) {
        return Refused("mês em forma não reconhecida (use AAAA-MM): ", text);
    }
    if (written->Month < 1 || written->Month > iso::MonthsPerYear) {
        return Refused("mês inexistente: ", text);
    }
    if (written->Year < FirstYear) {
        return Refused("mês antes do início do tempo GPS (" + MonthText(gps::EpochDate) + "): ", text);
    }
    if (written->Year > iso::LastYear) {
        return Refused("mês depois do fim do calendário (" + MonthText(gps::LastDate) + "): ", text);
    }
    const auto month = static_cast<std::int32_t>(written->Month);
    return SpanOf(written->Year, month, month, false);
}

Refusable<CalendarSpan> ReadYear(std::string_view text) {
    const Refusable<std::int64_t> year = ReadOptionCount("--year", text);
    if (!year) {
        return year.Why();
    }
    if (*year < FirstYear || *year > iso::LastYear) {
        return Refused(YearOutOfRangeMessage(), text);
    }
    return SpanOf(*year, 1, iso::MonthsPerYear, true);
}

}  // namespace orbivane::cli
