#pragma once

#include <cstdint>
#include <string_view>

namespace orbivane {

// Takes a text of any length and content, exactly as typed (nothing is
// trimmed), and returns the 32-bit signed integer it spells:
//   - any number of leading spaces (code 32 only),
//   - then at most one "+" or "-",
//   - then either one or more decimal digits whose signed value lies in
//     -2147483648 to 2147483647 (leading zeros allowed),
//   - or "$", "x", "X", "0x" or "0X" and one or more hexadecimal digits with
//     at most eight significant ones; the 32 bits are read as two's
//     complement ("$FFFFFFFF" is -1) and a "-" negates them modulo 2^32
//     ("-$80000000" is -2147483648),
//   - and nothing after the last digit.
// Throws ConversionError carrying the whole text for any other text.
// Allocates nothing unless it throws.
std::int32_t TextToInteger(std::string_view text);

}  // namespace orbivane
