#pragma once

#include <string_view>

namespace orbivane::testing_support {

// The window's messages, as the tests expect them: spelled out here rather
// than taken from the library, so that a slip in the library's texts shows.
// UTF-8; the Qt tests read them with QString::fromUtf8.
inline constexpr std::string_view NonexistentDay = "Dia e/ou Mês inexistente(s)!";
inline constexpr std::string_view StartDate = "Início da Semana GPS: 06/janeiro/1980";
inline constexpr std::string_view StartInstant = "Início da Semana GPS: 00:00:01 de 06/janeiro/1980";
inline constexpr std::string_view TimeRange = "Hora -> [0 - 23]; Minuto -> [0 - 59]; Segundo -> [0 - 59]";

}  // namespace orbivane::testing_support
