#pragma once

#include "gnss/CalendarConstants.h"

#include <cstdint>
#include <string_view>

namespace orbivane::checks {

// The messages of a refusal, in UTF-8.
inline constexpr std::string_view NonexistentDayMessage = "Dia e/ou Mês inexistente(s)!";
inline constexpr std::string_view StartDateMessage = "Início da Semana GPS: 06/janeiro/1980";
inline constexpr std::string_view StartInstantMessage = "Início da Semana GPS: 00:00:01 de 06/janeiro/1980";
inline constexpr std::string_view TimeRangeMessage = "Hora -> [0 - 23]; Minuto -> [0 - 59]; Segundo -> [0 - 59]";

// GPS time starts on Sunday 06/01/1980; no earlier date is accepted.
inline constexpr std::int32_t EarliestYear = calendar::GpsEpochYear;
inline constexpr std::int32_t StartDay = calendar::GpsEpochDay;
inline constexpr std::int32_t StartMonth = calendar::GpsEpochMonth;
inline constexpr std::int32_t StartYear = calendar::GpsEpochYear;

// A refused date becomes the start date, 06/01/1980.
inline constexpr std::int32_t CorrectedDay = StartDay;
inline constexpr std::int32_t CorrectedMonth = StartMonth;
inline constexpr std::int32_t CorrectedYear = StartYear;

// A nonexistent day and month are first set to these, which the user sees
// while the start-date message is open.
inline constexpr std::int32_t InterimDay = 1;
inline constexpr std::int32_t InterimMonth = 1;

// A refused time becomes 00:00:01, the first instant that is accepted on
// every date.
inline constexpr std::int32_t CorrectedHour = 0;
inline constexpr std::int32_t CorrectedMinute = 0;
inline constexpr std::int32_t CorrectedSecond = 1;

// On the start day the second 0 is refused, whatever the hour and minute.
inline constexpr std::int32_t StartDayRefusedSecond = 0;

}  // namespace orbivane::checks
