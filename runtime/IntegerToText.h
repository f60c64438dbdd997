#pragma once

#include <cstdint>
#include <string>

namespace orbivane {

// Takes any 32-bit signed value and returns its decimal digits, without
// leading zeros or grouping, with "-" ahead of a negative value:
// "0", "1980", "-2147483648". Independent of the locale.
std::string IntegerToText(std::int32_t value);

}  // namespace orbivane
