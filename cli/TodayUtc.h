#pragma once

#include "cli/InputSyntax.h"

namespace orbivane::cli {

// Returns the present date of the system clock in UTC.
WrittenDate TodayUtc();

}  // namespace orbivane::cli
