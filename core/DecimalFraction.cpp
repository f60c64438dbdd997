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

// With k digits the candidates nearest share / whole are floor(share 10^k
// / whole) and the one after it; the first k at which one of them reads
// back as the share is the shortest. k = 17 always succeeds for a whole up to
// 1e17, since then one digit step is at most one part.
void AppendShortestFraction(std::string& out, std::int64_t share, std::int64_t whole) {
    if (share == 0) {
        return;
    }
    for (std::size_t digitCount = 1;; ++digitCount) {
        const Wide scale = PowerOfTen(digitCount);
        const Wide scaled = static_cast<Wide>(share) * scale;
        const Wide below = scaled / static_cast<Wide>(whole);
        // When both read back, the nearer to share / whole is written.
        const bool aboveIsNearer = 2 * (scaled % static_cast<Wide>(whole)) > static_cast<Wide>(whole);
        for (const Wide candidate : {aboveIsNearer ? below + 1 : below, aboveIsNearer ? below : below + 1}) {
            if (candidate < scale && RoundedShare(candidate, scale, whole) == share) {
                std::string digits(digitCount, '0');
                Wide rest = candidate;
                for (std::size_t index = digitCount; index-- > 0; rest /= DecimalRadix) {
                    digits[index] = static_cast<char>('0' + static_cast<int>(rest % DecimalRadix));
                }
                out.push_back('.');
                out.append(digits);
                return;
            }
        }
    }
}

}  // namespace orbivane::decimal
