#pragma once

#include "gnss/TimeScales.h"

#include <optional>
#include <string_view>

namespace orbivane::formats {

// Who names the time system: the RINEX files (observation, clock) or SP3.
enum class TimeSystemUse { Rinex, Sp3 };

// Takes a three-letter time system code as a file gives it ("GPS",
// "GLO", ...) and who gives it. Returns its scale; nothing for other
// text.
std::optional<scales::TimeScale> TimeSystemScale(std::string_view code, TimeSystemUse use);

}  // namespace orbivane::formats
