#include "core/LeapSeconds.h"

#include <algorithm>
#include <charconv>

namespace orbivane::utc {
namespace {

using gps::SecondsPerDay;

// The list counts seconds from 1900-01-01 00:00:00 UTC, the NTP epoch, to
// 1980-01-06, in whole days of SecondsPerDay.
constexpr std::int64_t NtpSecondsAtGpsEpoch = 2524953600;
constexpr std::int64_t LastSecondOfMinute = 59;
constexpr std::int32_t LastHour = 23;
constexpr std::int32_t LastMinute = 59;
constexpr std::string_view ExpiryMark = "#@";
constexpr char CommentMark = '#';
constexpr std::string_view Blanks = " \t";

std::string_view WithoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(Blanks), text.size()));
}

// A run of decimal digits at the start of text, after any blanks; text is
// left after the digits.
std::optional<std::int64_t> TakeCount(std::string_view& text) {
    text = WithoutLeadingBlanks(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value < 0 || text.front() == '-') {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// What may follow the values of a line: nothing, blanks, or a comment.
bool IsLineEnd(std::string_view rest) {
    rest = WithoutLeadingBlanks(rest);
    return rest.empty() || rest.front() == CommentMark;
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return (value >= 0 ? value : value - (divisor - 1)) / divisor;
}

std::int64_t CivilSeconds(std::int64_t daysFromEpoch, const gps::TimeOfDay& time) {
    return daysFromEpoch * SecondsPerDay + time.Hour * gps::SecondsPerHour + time.Minute * gps::SecondsPerMinute +
           time.Second;
}

ParsedList Fault(ListFault fault, std::int64_t line) {
    return {std::nullopt, fault, line};
}

}  // namespace

ParsedList ParseLeapSecondsList(std::string_view text) {
    LeapSecondList list{{}, 0};
    bool expiryFound = false;
    std::int64_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t lineEnd = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }

        if (line.starts_with(ExpiryMark)) {
            line.remove_prefix(ExpiryMark.size());
            const std::optional<std::int64_t> expires = TakeCount(line);
            if (!expires || !IsLineEnd(line)) {
                return Fault(ListFault::MalformedLine, lineNumber);
            }
            list.Expires = *expires - NtpSecondsAtGpsEpoch;
            expiryFound = true;
            continue;
        }
        if (IsLineEnd(line)) {
            continue;
        }
        const std::optional<std::int64_t> start = TakeCount(line);
        const std::optional<std::int64_t> taiMinusUtc = start ? TakeCount(line) : std::nullopt;
        if (!taiMinusUtc || !IsLineEnd(line)) {
            return Fault(ListFault::MalformedLine, lineNumber);
        }
        if (*start % SecondsPerDay != 0) {
            return Fault(ListFault::NotAtMidnight, lineNumber);
        }
        const LeapSecondEntry entry{*start - NtpSecondsAtGpsEpoch, *taiMinusUtc - TaiMinusGpsSeconds};
        if (!list.Entries.empty() && entry.Start <= list.Entries.back().Start) {
            return Fault(ListFault::OutOfOrder, lineNumber);
        }
        list.Entries.push_back(entry);
    }
    if (list.Entries.empty()) {
        return Fault(ListFault::NoEntries, 0);
    }
    if (!expiryFound) {
        return Fault(ListFault::NoExpiry, 0);
    }
    return {std::move(list), ListFault::None, 0};
}

// An entry begins in GPS time at its UTC start plus its own offset; the
// GPS instants just before that, up to the start plus the offset before
// it, are the seconds inserted at the end of the day before.
std::optional<UtcInstant> UtcOfGps(const LeapSecondList& list, std::int64_t gpsSeconds) {
    const auto following = std::ranges::partition_point(list.Entries, [&](const LeapSecondEntry& entry) {
        return entry.Start + entry.GpsMinusUtcSeconds <= gpsSeconds;
    });
    if (following == list.Entries.begin()) {
        return std::nullopt;
    }
    const LeapSecondEntry& current = *(following - 1);
    const std::int64_t civil = gpsSeconds - current.GpsMinusUtcSeconds;
    if (following != list.Entries.end() && civil >= following->Start) {
        const std::int64_t inserted = civil - following->Start;  // 0 for the first inserted second
        return UtcInstant{following->Start / SecondsPerDay - 1,
                          {LastHour, LastMinute, static_cast<std::int32_t>(LastSecondOfMinute + 1 + inserted)},
                          current.GpsMinusUtcSeconds};
    }
    const std::int64_t days = FloorDivide(civil, SecondsPerDay);
    const std::int64_t secondOfDay = civil - days * SecondsPerDay;
    return UtcInstant{days,
                      {static_cast<std::int32_t>(secondOfDay / gps::SecondsPerHour),
                       static_cast<std::int32_t>(secondOfDay % gps::SecondsPerHour / gps::SecondsPerMinute),
                       static_cast<std::int32_t>(secondOfDay % gps::SecondsPerMinute)},
                      current.GpsMinusUtcSeconds};
}

GpsOfUtcResult GpsOfUtc(const LeapSecondList& list, std::int64_t daysFromEpoch, const gps::TimeOfDay& time) {
    if (time.Second > LastSecondOfMinute) {
        // Only the last minute of a day followed by a larger offset holds
        // a second 60 (and 61, were two ever inserted at once).
        const std::int64_t nextMidnight = (daysFromEpoch + 1) * SecondsPerDay;
        const auto next = std::ranges::find(list.Entries, nextMidnight, &LeapSecondEntry::Start);
        const std::int64_t inserted = time.Second - LastSecondOfMinute - 1;
        if (time.Hour != LastHour || time.Minute != LastMinute || next == list.Entries.end() ||
            next == list.Entries.begin() || next->GpsMinusUtcSeconds - (next - 1)->GpsMinusUtcSeconds <= inserted) {
            return {UtcReading::NoSuchSecond, 0};
        }
        return {UtcReading::Accepted, nextMidnight + (next - 1)->GpsMinusUtcSeconds + inserted};
    }
    const std::int64_t civil = CivilSeconds(daysFromEpoch, time);
    const auto following = std::ranges::upper_bound(list.Entries, civil, {}, &LeapSecondEntry::Start);
    if (following == list.Entries.begin()) {
        return {UtcReading::BeforeTheList, 0};
    }
    const LeapSecondEntry& current = *(following - 1);
    // A smaller offset after midnight removes the last seconds of the day.
    if (following != list.Entries.end() &&
        civil >= following->Start - (current.GpsMinusUtcSeconds - following->GpsMinusUtcSeconds)) {
        return {UtcReading::NoSuchSecond, 0};
    }
    return {UtcReading::Accepted, civil + current.GpsMinusUtcSeconds};
}

bool IsAfterExpiry(const LeapSecondList& list, std::int64_t daysFromEpoch, const gps::TimeOfDay& time) {
    return CivilSeconds(daysFromEpoch, time) >= list.Expires;
}

}  // namespace orbivane::utc
