#pragma once

namespace orbivane {

// One of the six input fields, in the order in which the window lays them
// out: the date (day, month, year) and then the time of day.
enum class InputField { Day, Month, Year, Hour, Minute, Second };

}  // namespace orbivane
