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
    std::string_view Fraction;  // the digits after the second's point; empty when there is none
};

// A decimal number as written: its whole part and the digits after its
// point.
struct WrittenDecimal {
    bool Negative;
    std::int64_t Whole;         // as ReadCount reads it
    std::string_view Fraction;  // one or more digits, or empty when there is no point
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

// Takes any text. Returns the time of "HH:MM:SS" or "HH:MM:SS.F", each
// part one or two digits and F one or more; nothing for any other text.
std::optional<WrittenTime> ReadTime(std::string_view text);

// Takes any text and whether it may be negative. Returns the number of
// "D" or "D.F" (D and F one or more ASCII digits), after a "-" when it may
// be negative; nothing for any other text ("5.", ".5", "+5", "1e3").
std::optional<WrittenDecimal> ReadDecimal(std::string_view text, bool mayBeNegative);

}  // namespace orbivane::cli
