#include "runtime/TextToInteger.h"

#include "runtime/ConversionError.h"
#include "runtime/TextFormConstants.h"

#include <optional>

namespace orbivane {
namespace {

namespace k = constants;

constexpr std::optional<std::uint32_t> DecimalDigitValue(char character) {
    if (character >= '0' && character <= '9') {
        return static_cast<std::uint32_t>(character - '0');
    }
    return std::nullopt;
}

constexpr std::optional<std::uint32_t> HexadecimalDigitValue(char character) {
    if (character >= 'a' && character <= 'f') {
        return static_cast<std::uint32_t>(character - 'a' + 10);
    }
    if (character >= 'A' && character <= 'F') {
        return static_cast<std::uint32_t>(character - 'A' + 10);
    }
    return DecimalDigitValue(character);
}

// 0 when the digits are decimal; "0x" is tested before a lone "0" would be
// taken as a decimal digit.
constexpr std::size_t HexadecimalPrefixLength(std::string_view number) {
    if (number.empty()) {
        return 0;
    }
    if (number[0] == '$' || number[0] == 'x' || number[0] == 'X') {
        return 1;
    }
    if (number.size() >= 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
        return 2;
    }
    return 0;
}

// The magnitude is checked after every digit, so it never exceeds the limit
// by more than one digit's worth and the 64-bit product cannot wrap,
// whatever the number of leading zeros.
std::optional<std::int32_t> ReadDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::uint64_t limit = negative ? k::LargestNegativeMagnitude : k::LargestNegativeMagnitude - 1;
    std::uint64_t magnitude = 0;
    for (const char character : digits) {
        const std::optional<std::uint32_t> digit = DecimalDigitValue(character);
        if (!digit) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + *digit;
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// Unsigned arithmetic gives the two's-complement reading and the wrapping
// negation without signed overflow; the final conversion is modulo 2^32.
std::optional<std::int32_t> ReadHexadecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    int significantDigits = 0;
    for (const char character : digits) {
        const std::optional<std::uint32_t> digit = HexadecimalDigitValue(character);
        if (!digit) {
            return std::nullopt;
        }
        if (bits == 0 && *digit == 0) {
            continue;
        }
        if (++significantDigits > k::MaxSignificantHexadecimalDigits) {
            return std::nullopt;
        }
        bits = (bits << k::BitsPerHexadecimalDigit) | *digit;
    }
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && text[position] == ' ') {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    const std::string_view number = text.substr(position);
    const std::size_t prefixLength = HexadecimalPrefixLength(number);
    if (prefixLength > 0) {
        return ReadHexadecimal(number.substr(prefixLength), negative);
    }
    return ReadDecimal(number, negative);
}

}  // namespace

std::int32_t TextToInteger(std::string_view text) {
    const std::optional<std::int32_t> value = ReadInteger(text);
    if (!value) [[unlikely]] {
        throw ConversionError(text);
    }
    return *value;
}

}  // namespace orbivane
