#pragma once

#include "gnss/CalendarConstants.h"

#include <array>
#include <string_view>

namespace orbivane {

// The weekdays' Portuguese names (UTF-8), indexed by N modulo 7 of a
// Julian day number N: index 0 is a Monday, 6 a Sunday.
inline constexpr std::array<std::string_view, calendar::DaysPerWeek> WeekdayNamesByJulianDay{
    "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado", "Domingo",
};

}  // namespace orbivane
