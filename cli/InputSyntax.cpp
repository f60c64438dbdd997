#include "cli/InputSyntax.h"

#include "runtime/ConversionError.h"
#include "runtime/TextToInteger.h"

#include <algorithm>
#include <array>

namespace orbivane::cli {
namespace {

constexpr char IsoDateSeparator = '-';
constexpr char CivilDateSeparator = '/';
constexpr char TimeSeparator = ':';
constexpr std::size_t MaxWideCountDigits = 18;  // every such count fits in 63 bits
constexpr std::int64_t DecimalRadix = 10;

bool IsDecimalDigit(char character) {
    return character >= '0' && character <= '9';
}

// Nothing unless the separator occurs exactly twice.
std::optional<std::array<std::string_view, 3>> SplitInThree(std::string_view text, char separator) {
    if (std::ranges::count(text, separator) != 2) {
        return std::nullopt;
    }
    const std::size_t first = text.find(separator);
    const std::size_t second = text.find(separator, first + 1);
    return std::array<std::string_view, 3>{text.substr(0, first), text.substr(first + 1, second - first - 1),
                                           text.substr(second + 1)};
}

std::optional<std::array<std::int32_t, 3>> ReadThreeCounts(std::string_view text, char separator) {
    const auto parts = SplitInThree(text, separator);
    if (!parts) {
        return std::nullopt;
    }
    std::array<std::int32_t, 3> counts{};
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const std::optional<std::int32_t> count = ReadCount((*parts)[index]);
        if (!count) {
            return std::nullopt;
        }
        counts[index] = *count;
    }
    return counts;
}

}  // namespace

// Only digits get through to the window's conversion: its leading spaces,
// signs and hexadecimal forms fit a field that a person types into, but on
// a command line "+11" or "$B" would be a slip, and a "-" cannot be both a
// sign and the separator of an ISO date. The range is the conversion's own.
std::optional<std::int32_t> ReadCount(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, IsDecimalDigit)) {
        return std::nullopt;
    }
    try {
        return TextToInteger(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The window's conversion stops at 32 bits, and the GPS weeks of the
// calendar run to 112052525604; the digits are read here, with the same
// strictness as ReadCount.
std::optional<std::int64_t> ReadWideCount(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, IsDecimalDigit)) {
        return std::nullopt;
    }
    const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.size() > MaxWideCountDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char digit : significant) {
        value = value * DecimalRadix + (digit - '0');
    }
    return value;
}

std::optional<WrittenDate> ReadDate(std::string_view text) {
    if (const auto iso = ReadThreeCounts(text, IsoDateSeparator)) {
        return WrittenDate{(*iso)[2], (*iso)[1], (*iso)[0]};
    }
    if (const auto civil = ReadThreeCounts(text, CivilDateSeparator)) {
        return WrittenDate{(*civil)[0], (*civil)[1], (*civil)[2]};
    }
    return std::nullopt;
}

std::optional<WrittenTime> ReadTime(std::string_view text) {
    if (const auto parts = ReadThreeCounts(text, TimeSeparator)) {
        return WrittenTime{(*parts)[0], (*parts)[1], (*parts)[2]};
    }
    return std::nullopt;
}

}  // namespace orbivane::cli
