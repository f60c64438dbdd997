#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orbivane {

// Takes a whole value from 0 to the largest 64-bit integer and a minimum
// width. Returns its decimal digits, zero-padded on the left to the width
// and never cut: (7, 4) gives "0007", (12345, 4) gives "12345".
std::string ZeroPaddedDigits(std::int64_t value, std::size_t minimumDigits);

// Takes a GPS week (a whole number, 0 and up). Returns the week as the IGS
// product names and archive folders write it: at least four digits,
// "0000", "0999", "2238", "100000".
std::string WeekText(double weekNumber);

}  // namespace orbivane
