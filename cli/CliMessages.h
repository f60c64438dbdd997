#pragma once

#include <string_view>

namespace orbivane::cli {

// Exit codes: success, and a refused or malformed input. Nothing is ever
// corrected: what the window would correct is refused here.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitRefused = 2;

// The program's own messages for malformed arguments, in UTF-8 Portuguese
// like the window's. Each is written as "orbivane-cli: " + message, then
// the usage hint.
inline constexpr std::string_view MessagePrefix = "orbivane-cli: ";
inline constexpr std::string_view UsageHint = "Use orbivane-cli --help para ver o uso.";
inline constexpr std::string_view UnknownOptionMessage = "opção desconhecida: ";
inline constexpr std::string_view MissingValueMessage = "falta o valor de ";
inline constexpr std::string_view UnexpectedValueMessage = "esta opção não leva valor: ";
inline constexpr std::string_view RepeatedOptionMessage = "opção repetida: ";
inline constexpr std::string_view ExtraArgumentMessage = "argumento a mais: ";
inline constexpr std::string_view ConflictingModesMessage =
    "escolha um só modo: DATA, --week/--day, --year/--doy, --today ou --from/--to";
inline constexpr std::string_view NeedsPartnerMessage = " exige ";
inline constexpr std::string_view UnknownFormatMessage = "formato desconhecido (use text, json ou csv): ";
inline constexpr std::string_view InvalidDateMessage = "data inválida (use AAAA-MM-DD ou DD/MM/AAAA): ";
inline constexpr std::string_view InvalidTimeMessage = "hora inválida (use HH:MM:SS): ";
inline constexpr std::string_view InvalidNumberMessage = "número inválido (use só algarismos, até 2147483647) em ";
inline constexpr std::string_view InvalidWeekMessage =
    "número inválido (use só algarismos, até 112052525604) em ";
inline constexpr std::string_view NoDateOfWeekDayMessage =
    "não há data para esta semana GPS e este dia (semana de 0 a 112052525604, dia de 0 a 6, "
    "até 31/12/2147483647): ";
inline constexpr std::string_view NoDateOfYearDayMessage =
    "não há data para este ano e este dia do ano (ano de 1 a 2147483647, dia de 1 a 365, "
    "ou 366 nos anos divisíveis por 4): ";
inline constexpr std::string_view ReversedRangeMessage = "--from é depois de --to: ";

}  // namespace orbivane::cli
