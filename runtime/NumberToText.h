#pragma once

#include <string>

namespace orbivane {

// Takes any value, including NaN and the infinities, and returns the
// general number text with 15 significant digits:
//   - the value rounded to the nearest 15-significant-digit decimal (an exact
//     half goes to the even digit), trailing zeros dropped;
//   - plain notation when the rounded value is zero or at least 0.0001 in
//     magnitude and has at most 15 digits before the point: "2444245",
//     "0.5", "-0.0001", "999999999999999";
//   - otherwise a mantissa and a decimal exponent: "1E15", "1.5E20",
//     "-1.23456789012346E-5" (capital E, no "+", no leading zeros);
//   - "0" for zero of either sign, "NAN", "INF" and "-INF";
//   - "-" ahead of a negative value, no digit grouping.
// The decimal separator, written only when fractional digits remain, is the
// decimal point of the C library's current LC_NUMERIC locale, read at each
// call ("." if the locale gives none); the digits never depend on the locale.
std::string NumberToText(long double value);

}  // namespace orbivane
