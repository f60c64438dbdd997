#include "core/WeekText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orbivane {
char* WriteZeroPaddedDigits(char* out, std::int64_t value, std::size_t minimumDigits) {
    std::array<char, LargestDecimalDigits> digits;
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    if (length < minimumDigits) {
        out = std::fill_n(out, minimumDigits - length, '0');
    }
    return std::copy(digits.data(), end, out);
}

// Most values written are the two or three digits of a date or a time:
// they go in character by character, which costs less than a copy of a
// few bytes.
void AppendZeroPaddedDigits(std::string& out, std::int64_t value, std::size_t minimumDigits) {
    constexpr std::int64_t Ten = 10;
    if (minimumDigits == 2 && value >= 0 && value < Ten * Ten) {
        out.push_back(static_cast<char>('0' + value / Ten));
        out.push_back(static_cast<char>('0' + value % Ten));
        return;
    }
    if (minimumDigits == 3 && value >= 0 && value < Ten * Ten * Ten) {
        out.push_back(static_cast<char>('0' + value / (Ten * Ten)));
        out.push_back(static_cast<char>('0' + value / Ten % Ten));
        out.push_back(static_cast<char>('0' + value % Ten));
        return;
    }
    std::array<char, LargestDecimalDigits> digits;
    const char* const end = WriteZeroPaddedDigits(digits.data(), value, minimumDigits);
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

std::string ZeroPaddedDigits(std::int64_t value, std::size_t minimumDigits) {
    std::array<char, LargestDecimalDigits> text;
    return {text.data(), WriteZeroPaddedDigits(text.data(), value, minimumDigits)};
}

// Weeks are whole numbers far inside 64-bit integers, so the conversion
// is exact.
char* WriteWeekText(char* out, double weekNumber) {
    return WriteZeroPaddedDigits(out, static_cast<std::int64_t>(weekNumber), MinimumWeekDigits);
}

std::string WeekFolder(std::int64_t week) {
    return ZeroPaddedDigits(week, MinimumWeekDigits) + '/';
}

std::string WeekText(double weekNumber) {
    std::array<char, LargestDecimalDigits> text;
    return {text.data(), WriteWeekText(text.data(), weekNumber)};
}

}  // namespace orbivane
