#include "cli/ReportColumns.h"

#include <array>
#include <cstdint>
#include <string>

namespace orbivane::cli {
namespace {

constexpr std::size_t MinimumYearDigits = 4;
constexpr std::size_t CalendarPartDigits = 2;  // day, month, hour, minute, second

std::string Padded(std::int64_t value, std::size_t minimumDigits) {
    std::string digits = std::to_string(value);
    if (digits.size() < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), '0');
    }
    return digits;
}

std::string DateText(const DateTimeInput& input, DateStyle style) {
    const std::string day = Padded(input.Day, CalendarPartDigits);
    const std::string month = Padded(input.Month, CalendarPartDigits);
    const std::string year = Padded(input.Year, MinimumYearDigits);
    return style == DateStyle::Civil ? day + "/" + month + "/" + year : year + "-" + month + "-" + day;
}

std::string TimeText(const DateTimeInput& input) {
    return Padded(input.Hour, CalendarPartDigits) + ":" + Padded(input.Minute, CalendarPartDigits) + ":" +
           Padded(input.Second, CalendarPartDigits);
}

// The core holds these as doubles with whole values far below 2^53, so the
// conversion is exact.
std::string WholeNumberText(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

std::optional<std::string> LongName(const DayReport& report, std::string IgsLongNames::*name) {
    if (!report.LongNames) {
        return std::nullopt;
    }
    return (*report.LongNames).*name;
}

constexpr std::array<ReportColumn, 16> Columns{{
    {"date", "Data", ValueKind::Text,
     [](const DayReport& report, DateStyle style) -> std::optional<std::string> {
         return DateText(report.Input, style);
     }},
    {"time", "Hora", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return TimeText(report.Input);
     }},
    {"gps_week", "Semana GPS", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return WholeNumberText(report.Result.WeekNumber);
     }},
    {"gps_day_of_week", "Dia GPS da semana", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return WholeNumberText(report.Result.GpsDayOfWeek);
     }},
    {"day_of_year", "Dia do Ano", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return std::to_string(report.Result.DayOfYear);
     }},
    {"weekday", "Dia da semana", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return report.Result.WeekdayName;
     }},
    {"julian_day_number", "Dia Juliano", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return WholeNumberText(report.Result.JulianDayNumber);
     }},
    {"modified_julian_day", "Dia Juliano Modificado", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return std::to_string(report.ModifiedJulianDay);
     }},
    {"seconds_of_week", "Segundos da semana", ValueKind::Number,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return WholeNumberText(report.Result.SecondsOfWeek);
     }},
    {"final_orbit_file", "Precisa", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return report.Result.FinalOrbitFile;
     }},
    {"rapid_orbit_file", "Rápida", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return report.Result.RapidOrbitFile;
     }},
    {"ultra_rapid_orbit_file", "Predita", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return report.Result.UltraRapidOrbitFile;
     }},
    {"week_folder", "Pasta da semana", ValueKind::Text,
     [](const DayReport& report, DateStyle) -> std::optional<std::string> {
         return report.WeekFolder;
     }},
    {"final_orbit_long_name", "Precisa (nome longo)", ValueKind::Text,
     [](const DayReport& report, DateStyle) {
         return LongName(report, &IgsLongNames::FinalOrbitFile);
     }},
    {"rapid_orbit_long_name", "Rápida (nome longo)", ValueKind::Text,
     [](const DayReport& report, DateStyle) {
         return LongName(report, &IgsLongNames::RapidOrbitFile);
     }},
    {"ultra_rapid_orbit_long_name", "Predita (nome longo)", ValueKind::Text,
     [](const DayReport& report, DateStyle) {
         return LongName(report, &IgsLongNames::UltraRapidOrbitFile);
     }},
}};

}  // namespace

std::span<const ReportColumn> ReportColumns() {
    return Columns;
}

}  // namespace orbivane::cli
