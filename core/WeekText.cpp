#include "core/WeekText.h"

#include <algorithm>
#include <array>

namespace orbivane {
namespace {

constexpr std::uint64_t Ten = 10;
constexpr std::uint64_t Hundred = Ten * Ten;

// "00" to "99": the digits of each value below a hundred.
constexpr std::array<char, 2 * Hundred> DigitPairs = [] {
    std::array<char, 2 * Hundred> pairs{};
    for (std::size_t value = 0; value < Hundred; ++value) {
        pairs[2 * value] = static_cast<char>('0' + value / Ten);
        pairs[2 * value + 1] = static_cast<char>('0' + value % Ten);
    }
    return pairs;
}();

std::size_t DigitCount(std::uint64_t value) {
    std::size_t count = 1;
    for (std::uint64_t bound = Ten; count < LargestDecimalDigits && value >= bound; bound *= Ten) {
        ++count;
    }
    return count;
}

}  // namespace

// The digits are counted first and then written from the last, two at a
// time, straight into place: the record writers call this for most of
// their values.
char* WriteZeroPaddedDigits(char* out, std::int64_t value, std::size_t minimumDigits) {
    auto rest = static_cast<std::uint64_t>(value);
    char* const end = out + std::max(DigitCount(rest), minimumDigits);
    char* digit = end;
    for (; digit - out >= 2; rest /= Hundred) {
        digit -= 2;
        std::copy_n(&DigitPairs[2 * (rest % Hundred)], 2, digit);
    }
    if (digit != out) {
        *out = static_cast<char>('0' + rest);
    }
    return end;
}

void AppendZeroPaddedDigits(std::string& out, std::int64_t value, std::size_t minimumDigits) {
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
