#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace orbivane::constants {

// Integer text.
inline constexpr int BitsPerHexadecimalDigit = 4;
inline constexpr int MaxSignificantHexadecimalDigits = 32 / BitsPerHexadecimalDigit;
// The magnitude of the most negative 32-bit value, one more than the largest.
inline constexpr std::uint64_t LargestNegativeMagnitude =
    static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
// "-2147483648": a sign and ten digits.
inline constexpr int MaxIntegerTextCharacters = 1 + std::numeric_limits<std::int32_t>::digits10 + 1;

inline constexpr std::string_view ConversionErrorOpening = "'";
inline constexpr std::string_view ConversionErrorClosing = "' is not a valid integer value";
// Unicode's directional isolates (UAX #9), in UTF-8. An echoed text that
// could reorder the message stands between a FIRST STRONG ISOLATE (U+2068)
// and a POP DIRECTIONAL ISOLATE (U+2069), so that nothing in it reorders
// the message around it. Any isolate that the text opens (LRI, RLI, FSI: U+2066 to U+2068) or
// closes is balanced by the message.
inline constexpr std::string_view FirstStrongIsolate = "\xE2\x81\xA8";
inline constexpr std::string_view PopDirectionalIsolate = "\xE2\x81\xA9";
inline constexpr std::string_view IsolateInitiators[] = {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8"};
// U+2400 SYMBOL FOR NULL, in UTF-8: how a NUL byte of the text is shown.
inline constexpr std::string_view NullSymbol = "\xE2\x90\x80";

// General number text.
inline constexpr int NumberTextSignificantDigits = 15;
// Plain notation covers decimal exponents from -4 (0.0001) up to 14
// (fifteen digits before the point); every other value takes an exponent.
inline constexpr int SmallestPlainDecimalExponent = -4;
inline constexpr int LargestPlainDecimalExponent = NumberTextSignificantDigits - 1;
inline constexpr std::string_view NotANumberText = "NAN";
inline constexpr std::string_view InfinityText = "INF";
inline constexpr std::string_view DefaultDecimalSeparator = ".";
inline constexpr char ExponentMark = 'E';

}  // namespace orbivane::constants
