#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbivane::checks {

// The messages of a refusal, in UTF-8.
inline constexpr std::string_view NonexistentDayMessage = "Dia e/ou Mês inexistente(s)!";
inline constexpr std::string_view StartDateMessage = "Início da Semana GPS: 06/janeiro/1980";
inline constexpr std::string_view StartInstantMessage =
    "Início da Semana GPS: 00:00:01 de 06/janeiro/1980";
inline constexpr std::string_view TimeRangeMessage =
    "Hora -> [0 - 23]; Minuto -> [0 - 59]; Segundo -> [0 - 59]";

// GPS time starts on Sunday 06/01/1980; no earlier date is accepted.
inline constexpr std::int32_t EarliestYear = 1980;
inline constexpr std::int32_t StartDay = 6;
inline constexpr std::int32_t StartMonth = 1;
inline constexpr std::int32_t StartYear = 1980;

// A refused date becomes 06/01/1980.
inline constexpr std::int32_t CorrectedDay = 6;
inline constexpr std::int32_t CorrectedMonth = 1;
inline constexpr std::int32_t CorrectedYear = 1980;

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

// The calendar of the date checks: a leap year every fourth year, with no
// century rule.
inline constexpr std::int32_t MonthsPerYear = 12;
inline constexpr std::int32_t MaxDaysPerMonth = 31;
inline constexpr std::array<std::int32_t, 5> MonthsOf30DaysOrFewer{2, 4, 6, 9, 11};
inline constexpr std::int32_t February = 2;
inline constexpr std::int32_t DaysInLeapFebruary = 29;
inline constexpr std::int32_t DaysInCommonFebruary = 28;
inline constexpr std::int32_t YearsPerLeapCycle = 4;

// The time of day, each from 0 up to and including these.
inline constexpr std::int32_t LastHourOfDay = 23;
inline constexpr std::int32_t LastMinuteOfHour = 59;
inline constexpr std::int32_t LastSecondOfMinute = 59;

}  // namespace orbivane::checks
