/*
 * Cuts fields out of fixed-column lines, turns them into numbers, and builds and compares calendar
 * times from those numbers. Text passes through WholeNumber or SecondsField, and CalendarTime then
 * checks the ranges. Text that does not parse and dates that do not exist give an empty optional,
 * so callers can refuse the line. Nothing here keeps state; returned views point into the caller's
 * text and last only as long as it does.
 */
#include "formats/Columns.h"

#include "gnss/GpsInstant.h"
#include "gnss/IsoCalendar.h"

#include <charconv>
#include <tuple>

namespace orbivane::formats {
namespace {

constexpr std::size_t LabelColumn = 61;
constexpr int NanosecondDigits = 9;
constexpr std::int32_t Decimal = 10;
constexpr std::int64_t Rinex2CenturyTurn = 80;  // RINEX 2.11, 6.5
constexpr std::int64_t Rinex2YearsBefore2000 = 1900;
constexpr std::int64_t Rinex2YearsAfter2000 = 2000;
constexpr std::int64_t DaysInLongestMonth = 31;

}  // namespace

std::string_view Field(std::string_view line, std::size_t first, std::size_t width) {
    // substr throws when its start lies past the end, so column 61 of a 40-character line is
    // answered here.
    if (line.size() < first) {
        return {};
    }
    return line.substr(first - 1, width);
}

std::string_view Trimmed(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

bool HasLabel(std::string_view line, std::string_view label) {
    return line.size() >= LabelColumn && Trimmed(line.substr(LabelColumn - 1)) == label;
}

std::optional<std::int64_t> WholeNumber(std::string_view field) {
    field = Trimmed(field);
    // from_chars accepts a minus but not a plus, so the plus is dropped first.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Parsing must reach the field's end, so "12a" and "1 2" are refused, as is a value past 64
    // bits.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// Read digit by digit: a binary floating point number would not give the
// seventh decimal of "59.9999999" back exactly.
std::optional<Seconds> SecondsField(std::string_view field) {
    field = Trimmed(field);
    const auto point = field.find('.');
    const std::string_view whole = field.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : field.substr(point + 1);
    if (whole.empty() || fraction.size() > NanosecondDigits) {
        return std::nullopt;
    }
    Seconds seconds{0, 0};
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds.Whole);
    // The sign is tested on the text because "-0" would parse to a plain 0.
    if (error != std::errc() || end != whole.data() + whole.size() || whole.front() == '-') {
        return std::nullopt;
    }
    // All nine places are run through even when the fraction is shorter: "59.5" takes 5, then
    // eight more multiplications by ten, giving 500000000.
    for (int digit = 0; digit < NanosecondDigits; ++digit) {
        seconds.Nanoseconds *= Decimal;
        if (digit < static_cast<int>(fraction.size())) {
            const char c = fraction[static_cast<std::size_t>(digit)];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            seconds.Nanoseconds += c - '0';
        }
    }
    return seconds;
}

std::int64_t FullYear(std::int64_t twoDigits) {
    return twoDigits + (twoDigits >= Rinex2CenturyTurn ? Rinex2YearsBefore2000 : Rinex2YearsAfter2000);
}

std::optional<scales::ScaleTime> CalendarTime(std::int64_t year, std::int64_t month, std::int64_t day,
                                              std::int64_t hour, std::int64_t minute, const Seconds& second) {
    // Month and day are bounded before the casts below, so a huge value cannot wrap into a valid
    // one; 30 February passes here and is left to IsExistingDate.
    if (year < calendar::GpsEpochYear || year > calendar::LastYear || month < 1 || month > calendar::MonthsPerYear ||
        day < 1 || day > DaysInLongestMonth) {
        return std::nullopt;
    }
    const iso::IsoDate date{year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day)};
    if (!iso::IsExistingDate(date) || hour < 0 || hour >= gps::HoursPerDay || minute < 0 ||
        minute >= gps::MinutesPerHour || second.Whole > calendar::LeapSecondOfMinute) {
        return std::nullopt;
    }
    // 1 to 5 January 1980 pass the year check but precede the GPS epoch, so their count is
    // negative.
    const std::int64_t days = gps::DaysFromEpoch(date);
    if (days < 0) {
        return std::nullopt;
    }
    return scales::ScaleTime{
        days,
        {static_cast<std::int32_t>(hour), static_cast<std::int32_t>(minute), static_cast<std::int32_t>(second.Whole)},
        second.Nanoseconds};
}

bool Earlier(const scales::ScaleTime& first, const scales::ScaleTime& second) {
    // Fields compare from the largest unit down, so second 60 falls after 59 and before the next
    // minute.
    return std::tie(first.DaysFromEpoch, first.Time.Hour, first.Time.Minute, first.Time.Second, first.Nanoseconds) <
           std::tie(second.DaysFromEpoch, second.Time.Hour, second.Time.Minute, second.Time.Second, second.Nanoseconds);
}

bool SameTime(const scales::ScaleTime& first, const scales::ScaleTime& second) {
    return !Earlier(first, second) && !Earlier(second, first);
}

}  // namespace orbivane::formats
