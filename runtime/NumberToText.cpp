#include "runtime/NumberToText.h"

#include "runtime/TextFormConstants.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <string_view>

namespace orbivane {
namespace {

namespace k = constants;

// "-d.ddddddddddddddde-dddd": the widest long double exponent has four digits.
constexpr std::size_t ScientificBufferCharacters = 32;

// The value's significant digits, rounded and without trailing zeros, and
// the decimal exponent of the first one.
struct DecimalDigits {
    std::string_view Digits;
    int Exponent;
};

// Reads the scientific text "d.ddde[+-]x" that to_chars writes for a
// positive value. The digits stay in the buffer, the point taken out.
DecimalDigits SplitScientific(char* first, char* last) {
    char* const exponentMark = std::find(first, last, 'e');
    char* digitsEnd = exponentMark;
    if (digitsEnd - first > 1) {
        // Move the leading digit onto the point so the digits run together.
        *(first + 1) = *first;
        ++first;
    }
    while (digitsEnd - first > 1 && *(digitsEnd - 1) == '0') {
        --digitsEnd;
    }
    const char* exponentText = exponentMark + 1;
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent = 0;
    std::from_chars(exponentText, last, exponent);
    return {std::string_view(first, static_cast<std::size_t>(digitsEnd - first)), exponent};
}

// The user's decimal separator; the C library keeps it in the locale
// selected with setlocale, which the program may change at any time.
std::string_view DecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr || conventions->decimal_point[0] == '\0') {
        return k::DefaultDecimalSeparator;
    }
    return conventions->decimal_point;
}

void AppendPlain(std::string& text, DecimalDigits number, std::string_view separator) {
    if (number.Exponent < 0) {
        text.push_back('0');
        text.append(separator);
        text.append(static_cast<std::size_t>(-number.Exponent - 1), '0');
        text.append(number.Digits);
        return;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(number.Exponent) + 1;
    if (number.Digits.size() <= integerDigits) {
        text.append(number.Digits);
        text.append(integerDigits - number.Digits.size(), '0');
        return;
    }
    text.append(number.Digits.substr(0, integerDigits));
    text.append(separator);
    text.append(number.Digits.substr(integerDigits));
}

void AppendWithExponent(std::string& text, DecimalDigits number, std::string_view separator) {
    text.append(number.Digits.substr(0, 1));
    if (number.Digits.size() > 1) {
        text.append(separator);
        text.append(number.Digits.substr(1));
    }
    text.push_back(k::ExponentMark);
    std::array<char, ScientificBufferCharacters> exponentText{};
    const std::to_chars_result written =
        std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), number.Exponent);
    text.append(exponentText.data(), written.ptr);
}

}  // namespace

std::string NumberToText(long double value) {
    if (std::isnan(value)) {
        return std::string(k::NotANumberText);
    }
    if (value == 0) {
        return "0";
    }
    std::string text;
    if (value < 0) {
        text.push_back('-');
    }
    if (std::isinf(value)) {
        text.append(k::InfinityText);
        return text;
    }

    // to_chars rounds exactly and ignores the locale, unlike printf; the
    // rounding may carry into a new leading digit, so the notation is chosen
    // from the rounded exponent.
    std::array<char, ScientificBufferCharacters> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific,
                      k::NumberTextSignificantDigits - 1);
    const DecimalDigits number = SplitScientific(buffer.data(), written.ptr);

    const std::string_view separator = DecimalSeparator();
    if (number.Exponent >= k::SmallestPlainDecimalExponent && number.Exponent <= k::LargestPlainDecimalExponent) {
        AppendPlain(text, number, separator);
    } else {
        AppendWithExponent(text, number, separator);
    }
    return text;
}

}  // namespace orbivane
