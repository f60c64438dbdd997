#include "core/WeekText.h"

#include <array>
#include <charconv>

namespace orbivane {
namespace {

constexpr std::size_t MinimumWeekDigits = 4;

}  // namespace

std::string ZeroPaddedDigits(std::int64_t value, std::size_t minimumDigits) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    std::string text;
    if (length < minimumDigits) {
        text.assign(minimumDigits - length, '0');
    }
    text.append(digits.data(), length);
    return text;
}

// Weeks are whole numbers far inside 64-bit integers, so the conversion
// is exact.
std::string WeekText(double weekNumber) {
    return ZeroPaddedDigits(static_cast<std::int64_t>(weekNumber), MinimumWeekDigits);
}

}  // namespace orbivane
