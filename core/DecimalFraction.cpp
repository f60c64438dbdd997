#include "core/DecimalFraction.h"

#include <algorithm>

namespace orbivane::decimal {
namespace {

// 10^24 times 1e17 is below 2^128: every product here fits.
__extension__ using Wide = unsigned __int128;

constexpr std::int64_t DecimalRadix = 10;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char character) { return character >= '0' && character <= '9'; });
}

Wide PowerOfTen(std::size_t exponent) {
    Wide power = 1;
    for (std::size_t step = 0; step < exponent; ++step) {
        power *= DecimalRadix;
    }
    return power;
}

// round(numerator / scale * whole), a half up, as floor of (2 n w + s) / 2 s.
std::int64_t RoundedShare(Wide numerator, Wide scale, std::int64_t whole) {
    return static_cast<std::int64_t>((2 * numerator * static_cast<Wide>(whole) + scale) / (2 * scale));
}

}  // namespace

std::optional<std::int32_t> NanosecondsOfDigits(std::string_view digits) {
    if (!IsDigits(digits) || digits.size() > NanosecondDigits) {
        return std::nullopt;
    }
    std::int32_t nanoseconds = 0;
    for (std::size_t index = 0; index < NanosecondDigits; ++index) {
        nanoseconds = nanoseconds * DecimalRadix + (index < digits.size() ? digits[index] - '0' : 0);
    }
    return nanoseconds;
}

void AppendNanoseconds(std::string& out, std::int32_t nanoseconds) {
    if (nanoseconds == 0) {
        return;
    }
    std::string digits(NanosecondDigits, '0');
    for (std::size_t index = NanosecondDigits; index-- > 0; nanoseconds /= DecimalRadix) {
        digits[index] = static_cast<char>('0' + nanoseconds % DecimalRadix);
    }
    out.push_back('.');
    out.append(digits, 0, digits.find_last_not_of('0') + 1);
}

std::int64_t ShareOfDigits(std::string_view digits, std::int64_t whole) {
    Wide numerator = 0;
    for (const char digit : digits) {
        numerator = numerator * DecimalRadix + static_cast<Wide>(digit - '0');
    }
    return RoundedShare(numerator, PowerOfTen(digits.size()), whole);
}

// The fractions that read back as the share are those in [(2 share - 1)
// / (2 whole), (2 share + 1) / (2 whole)): rounding a half up takes in the
// lower bound and leaves out the upper. Their k-digit numerators, and the
// one nearest share / whole, follow from the long division of each bound
// by 2 whole, one digit more at each k: every remainder is below 2 whole
// (at most 2e17), so ten times it fits in 64 bits. k = 17 always holds one,
// as one digit step is then at most one part.
void AppendShortestFraction(std::string& out, std::int64_t share, std::int64_t whole) {
    if (share == 0) {
        return;
    }
    struct LongDivision {
        std::int64_t Quotient;   // floor(numerator 10^k / divisor), below 10^k
        std::int64_t Remainder;  // [0, divisor)
    };
    const std::int64_t divisor = 2 * whole;
    LongDivision lower{0, 2 * share - 1};
    LongDivision upper{0, 2 * share + 1};
    LongDivision nearest{0, 2 * share};
    const auto nextDigit = [divisor](LongDivision& division) {
        const std::int64_t tenfold = division.Remainder * DecimalRadix;
        division.Quotient = division.Quotient * DecimalRadix + tenfold / divisor;
        division.Remainder = tenfold % divisor;
    };
    for (std::size_t digitCount = 1;; ++digitCount) {
        nextDigit(lower);
        nextDigit(upper);
        nextDigit(nearest);
        const std::int64_t first = lower.Quotient + (lower.Remainder > 0 ? 1 : 0);
        const std::int64_t last = upper.Quotient - (upper.Remainder == 0 ? 1 : 0);
        if (first > last) {
            continue;
        }
        // A tie between two candidates goes to the lower.
        const std::int64_t closest = nearest.Quotient + (2 * nearest.Remainder > divisor ? 1 : 0);
        std::int64_t chosen = std::clamp(closest, first, last);
        std::string digits(digitCount, '0');
        for (std::size_t index = digitCount; index-- > 0; chosen /= DecimalRadix) {
            digits[index] = static_cast<char>('0' + chosen % DecimalRadix);
        }
        out.push_back('.');
        out.append(digits);
        return;
    }
}

}  // namespace orbivane::decimal
