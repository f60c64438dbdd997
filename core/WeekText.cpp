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
