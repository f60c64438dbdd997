#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbivane::cli {

// A date or a time of day as written, not yet checked: each part any
// count, judged afterwards against the calendar.
struct WrittenDate {
    std::int64_t Year, Month, Day;
};

struct WrittenTime {
    std::int64_t Hour, Minute, Second;
};

struct WrittenYearMonth {
    std::int64_t Year, Month;
};

// Takes any text. Returns its value when it is one or more ASCII digits
// (leading zeros allowed); a value past 999999999999999999 is returned as
// the largest 64-bit integer, which every range refuses. Nothing for an
// empty text, a sign, a space or any other character.
std::optional<std::int64_t> ReadCount(std::string_view text);

// Takes any text. Returns the date of "YYYY-MM-DD" or "DD/MM/YYYY": the
// year four digits or more, day and month one or two, each read as
// ReadCount reads it; nothing for any other text, "27-11-2022" and
// "2022/11/27" among them.
std::optional<WrittenDate> ReadDate(std::string_view text);

// Takes any text. Returns the year and month of "YYYY-MM": the year four
// digits or more, the month one or two; nothing for any other text.
std::optional<WrittenYearMonth> ReadYearMonth(std::string_view text);

// Takes any text. Returns the time of "HH:MM:SS", each part one or two
// digits; nothing for any other text.
std::optional<WrittenTime> ReadTime(std::string_view text);

}  // namespace orbivane::cli
