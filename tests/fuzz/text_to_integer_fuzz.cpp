// Feeds arbitrary bytes to TextToInteger and compares it with a second,
// separately written reading of the integer syntax: both must accept with
// the same value or both refuse, and a refusal must carry the whole text in
// its message.

#include "runtime/ConversionError.h"
#include "runtime/DirectionalText.h"
#include "runtime/IntegerToText.h"
#include "runtime/TextToInteger.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Wide = __int128;

constexpr Wide TwoToThe31 = Wide{1} << 31;
constexpr Wide TwoToThe32 = Wide{1} << 32;
constexpr std::size_t MaxSignificantDecimalDigits = 10;     // 2147483648
constexpr std::size_t MaxSignificantHexadecimalDigits = 8;  // 32 bits
// Longer prefixes first, so "0x" is never read as the digit 0 and an "x".
constexpr std::array<std::string_view, 5> HexadecimalPrefixes{"0x", "0X", "$", "x", "X"};

// What the reference finds in a text before it looks at any digit.
struct Parts {
    bool Negative = false;
    bool Hexadecimal = false;
    std::string_view Digits;  // everything after the prefix, to be checked
};

Parts Split(std::string_view text) {
    Parts parts;
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        parts.Negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (const std::string_view prefix : HexadecimalPrefixes) {
        if (text.starts_with(prefix)) {
            parts.Hexadecimal = true;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    parts.Digits = text;
    return parts;
}

// The digit's value in base 16, or -1 for any other byte.
int DigitValue(char character) {
    constexpr std::string_view lower = "0123456789abcdef";
    constexpr std::string_view upper = "0123456789ABCDEF";
    std::size_t position = lower.find(character);
    if (position == std::string_view::npos) {
        position = upper.find(character);
    }
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

std::optional<std::int32_t> ReferenceTextToInteger(std::string_view text) {
    const Parts parts = Split(text);
    const int radix = parts.Hexadecimal ? 16 : 10;
    if (parts.Digits.empty()) {
        return std::nullopt;
    }
    for (const char character : parts.Digits) {
        const int digit = DigitValue(character);
        if (digit < 0 || digit >= radix) {
            return std::nullopt;
        }
    }
    const std::string_view significant =
        parts.Digits.substr(std::min(parts.Digits.find_first_not_of('0'), parts.Digits.size()));
    if (significant.size() > (parts.Hexadecimal ? MaxSignificantHexadecimalDigits : MaxSignificantDecimalDigits)) {
        return std::nullopt;
    }
    Wide magnitude = 0;
    for (const char character : significant) {
        magnitude = magnitude * radix + DigitValue(character);
    }

    Wide value = 0;
    if (parts.Hexadecimal) {
        // The 32 bits as two's complement, then negated modulo 2^32: only
        // -(-2^31) leaves the range, and it wraps back onto itself.
        value = magnitude >= TwoToThe31 ? magnitude - TwoToThe32 : magnitude;
        if (parts.Negative) {
            value = -value;
        }
        if (value >= TwoToThe31) {
            value -= TwoToThe32;
        }
    } else {
        value = parts.Negative ? -magnitude : magnitude;
        if (value < -TwoToThe31 || value >= TwoToThe31) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

// Whether the text holds a directional embedding, override, pop or
// isolate (U+202A to U+202E, U+2066 to U+2069), read from its bytes.
bool HoldsDirectionalFormatting(std::string_view text) {
    for (std::size_t index = 0; index + 2 < text.size(); ++index) {
        const auto second = static_cast<unsigned char>(text[index + 1]);
        const auto third = static_cast<unsigned char>(text[index + 2]);
        if (static_cast<unsigned char>(text[index]) == 0xE2 && ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
                                                                (second == 0x81 && third >= 0xA6 && third <= 0xA9))) {
            return true;
        }
    }
    return false;
}

// The text in quotes: bare where nothing in it can reorder the message,
// else between a first-strong isolate and a pop-directional isolate
// (U+2068, U+2069), with one more of each for every pop of the text that
// closes nothing of its own and every isolate (U+2066 to U+2068) that it
// leaves open.
std::string ExpectedMessage(std::string_view text, bool isolated) {
    constexpr std::string_view FirstStrong = "\xE2\x81\xA8";
    constexpr std::string_view Pop = "\xE2\x81\xA9";
    std::size_t depth = 0;
    std::size_t unmatchedPops = 0;
    std::string shown;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        const std::string_view rest = text.substr(index);
        const auto third = rest.size() >= 3 ? static_cast<unsigned char>(rest[2]) : 0U;
        if (rest.starts_with("\xE2\x81") && third >= 0xA6 && third <= 0xA8) {
            ++depth;
        } else if (rest.starts_with(Pop) && depth > 0) {
            --depth;
        } else if (rest.starts_with(Pop)) {
            ++unmatchedPops;
        }
        if (character == '\0') {
            shown += "\xE2\x90\x80";  // U+2400 SYMBOL FOR NULL
        } else {
            shown += character;
        }
    }
    if (!isolated) {
        return "'" + shown + "' is not a valid integer value";
    }
    std::string message = "'";
    for (std::size_t opened = 0; opened <= unmatchedPops; ++opened) {
        message += FirstStrong;
    }
    message += shown;
    for (std::size_t closed = 0; closed <= depth; ++closed) {
        message += Pop;
    }
    return message + "' is not a valid integer value";
}

// The text with every byte outside printable ASCII as \xHH, for the report.
std::string Printable(std::string_view text) {
    std::string printable;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            printable += character;
        } else {
            std::array<char, 5> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
            printable += escape.data();
        }
    }
    return printable;
}

std::string Describe(const std::optional<std::int32_t>& result) {
    return result ? std::to_string(*result) : std::string("refused");
}

[[noreturn]] void Fail(std::string_view text, const std::string& finding) {
    std::fprintf(stderr, "text_to_integer_fuzz: %s\n  text: \"%s\"\n", finding.c_str(), Printable(text).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceTextToInteger(text);

    std::optional<std::int32_t> actual;
    try {
        actual = orbivane::TextToInteger(text);
    } catch (const orbivane::ConversionError& error) {
        // Which texts can reorder the message is CanReorderItsSurroundings's
        // to say (its cases are in the unit tests); here a text of ASCII
        // alone never can, and one with a directional formatting character
        // always can.
        const bool isolated = orbivane::CanReorderItsSurroundings(text);
        const bool ascii = std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
        if (isolated ? ascii : HoldsDirectionalFormatting(text)) {
            Fail(text, isolated ? "ASCII text taken to reorder the message" : "directional formatting not isolated");
        }
        if (error.what() != ExpectedMessage(text, isolated)) {
            Fail(text, "conversion error message is \"" + Printable(error.what()) + "\"");
        }
    }
    if (actual != expected) {
        Fail(text, "TextToInteger gives " + Describe(actual) + ", the reference " + Describe(expected));
    }

    // The checks write IntegerToText's text into a field and read it back.
    if (actual) {
        const std::string decimal = orbivane::IntegerToText(*actual);
        if (decimal != std::to_string(*actual) || orbivane::TextToInteger(decimal) != *actual) {
            Fail(text, "IntegerToText(" + std::to_string(*actual) + ") is \"" + decimal + "\" and does not read back");
        }
    }
    return 0;
}
