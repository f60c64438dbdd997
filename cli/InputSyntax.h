#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbivane::cli {

// A date or a time of day as written on the command line, not yet checked:
// any 32-bit values, judged afterwards by the window's input checks.
struct WrittenDate {
    std::int32_t Day, Month, Year;
};

struct WrittenTime {
    std::int32_t Hour, Minute, Second;
};

// Takes any text. Returns its value when it is one or more ASCII digits
// whose value is at most 2147483647 (leading zeros allowed); nothing for a
// sign, a space, a hexadecimal prefix or anything else.
std::optional<std::int32_t> ReadCount(std::string_view text);

// Takes any text. Returns its value when it is one or more ASCII digits
// with at most 18 of them after any leading zeros (values up to
// 999999999999999999); nothing for anything else. For GPS weeks, which run
// past the 32-bit range.
std::optional<std::int64_t> ReadWideCount(std::string_view text);

// Takes any text. Returns the date of "YYYY-MM-DD" or "DD/MM/YYYY", each
// part a count as ReadCount reads it (so "2022-1-5" and "5/1/2022" too);
// nothing for any other text.
std::optional<WrittenDate> ReadDate(std::string_view text);

// Takes any text. Returns the time of "HH:MM:SS", each part a count as
// ReadCount reads it; nothing for any other text.
std::optional<WrittenTime> ReadTime(std::string_view text);

}  // namespace orbivane::cli
