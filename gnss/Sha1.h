#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbivane {

// A SHA-1 digest as five 32-bit words, in the order in which they are
// written in hexadecimal.
using Sha1Digest = std::array<std::uint32_t, 5>;

// Takes any bytes. Returns their SHA-1 digest (FIPS 180-4). Used to check
// the integrity of the IERS leap-second list, which carries one; not for
// anything that must resist a forger.
Sha1Digest Sha1(std::string_view bytes);

}  // namespace orbivane
