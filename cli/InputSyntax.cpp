#include "cli/InputSyntax.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orbivane::cli {
namespace {

constexpr char IsoDateSeparator = '-';
constexpr char CivilDateSeparator = '/';
constexpr char TimeSeparator = ':';
constexpr char DecimalPoint = '.';
constexpr char MinusSign = '-';
constexpr std::size_t MaxCountDigits = 18;  // every such count fits in 63 bits
constexpr std::int64_t TooLarge = std::numeric_limits<std::int64_t>::max();

// How many digits each of the three parts of a form may have.
struct DigitRange {
    std::size_t Fewest, Most;
};

constexpr DigitRange YearDigits{4, std::numeric_limits<std::size_t>::max()};
constexpr DigitRange PartDigits{1, 2};

bool IsDecimalDigit(char character) {
    return character >= '0' && character <= '9';
}

// The counts of "A?B?C" (or "A?B") with the separator between each two
// and each part within its digit range; nothing otherwise.
template <std::size_t Parts>
std::optional<std::array<std::int64_t, Parts>> ReadCounts(std::string_view text, char separator,
                                                          const std::array<DigitRange, Parts>& digits) {
    if (static_cast<std::size_t>(std::ranges::count(text, separator)) != Parts - 1) {
        return std::nullopt;
    }
    std::array<std::int64_t, Parts> counts{};
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const std::string_view part = text.substr(0, text.find(separator));
        text.remove_prefix(std::min(part.size() + 1, text.size()));
        const std::optional<std::int64_t> count = ReadCount(part);
        if (!count || part.size() < digits[index].Fewest || part.size() > digits[index].Most) {
            return std::nullopt;
        }
        counts[index] = *count;
    }
    return counts;
}

}  // namespace

// Only digits: a sign or a space on a command line is a slip, and a "-"
// cannot be both a sign and the separator of an ISO date.
std::optional<std::int64_t> ReadCount(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, IsDecimalDigit)) {
        return std::nullopt;
    }
    const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.size() > MaxCountDigits) {
        return TooLarge;
    }
    std::int64_t value = 0;
    for (const char digit : significant) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

std::optional<WrittenDate> ReadDate(std::string_view text) {
    if (const auto iso = ReadCounts<3>(text, IsoDateSeparator, {YearDigits, PartDigits, PartDigits})) {
        return WrittenDate{(*iso)[0], (*iso)[1], (*iso)[2]};
    }
    if (const auto civil = ReadCounts<3>(text, CivilDateSeparator, {PartDigits, PartDigits, YearDigits})) {
        return WrittenDate{(*civil)[2], (*civil)[1], (*civil)[0]};
    }
    return std::nullopt;
}

std::optional<WrittenYearMonth> ReadYearMonth(std::string_view text) {
    if (const auto parts = ReadCounts<2>(text, IsoDateSeparator, {YearDigits, PartDigits})) {
        return WrittenYearMonth{(*parts)[0], (*parts)[1]};
    }
    return std::nullopt;
}

std::optional<WrittenTime> ReadTime(std::string_view text) {
    const std::size_t point = text.find(DecimalPoint);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos && (fraction.empty() || !std::ranges::all_of(fraction, IsDecimalDigit))) {
        return std::nullopt;
    }
    if (const auto parts = ReadCounts<3>(text.substr(0, point), TimeSeparator, {PartDigits, PartDigits, PartDigits})) {
        return WrittenTime{(*parts)[0], (*parts)[1], (*parts)[2], fraction};
    }
    return std::nullopt;
}

std::optional<WrittenDecimal> ReadDecimal(std::string_view text, bool mayBeNegative) {
    const bool negative = mayBeNegative && text.starts_with(MinusSign);
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find(DecimalPoint);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos && (fraction.empty() || !std::ranges::all_of(fraction, IsDecimalDigit))) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> whole = ReadCount(text.substr(0, point));
    if (!whole) {
        return std::nullopt;
    }
    return WrittenDecimal{negative, *whole, fraction};
}

}  // namespace orbivane::cli
