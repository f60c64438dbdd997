#pragma once

#include <cstdint>

namespace orbivane {

// A civil date and time of day as typed, read as GPS time: no time zone,
// no leap seconds. Every member is a plain 32-bit value; which values are
// acceptable is decided by the input checks, not here.
struct DateTimeInput {
    std::int32_t Day, Month, Year, Hour, Minute, Second;
};

}  // namespace orbivane
