#pragma once

#include "cli/DayReport.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

// How a date is written: "27/11/2022" in text, as the window writes it;
// "2022-11-27" in JSON and CSV, for other programs. The year has at least
// four digits and is never cut; day and month two.
enum class DateStyle { Civil, Iso };

// A number is written bare in JSON, a text between quotes.
enum class ValueKind { Number, Text };

// One value of the report. Key names it in JSON and CSV (stable English
// names); Label in text output (Portuguese, UTF-8). Value gives its text,
// or nothing where the day has none (a long name before GPS week 2238).
struct ReportColumn {
    std::string_view Key;
    std::string_view Label;
    ValueKind Kind;
    std::optional<std::string> (*Value)(const DayReport& report, DateStyle style);
};

// The sixteen values in the order in which every format writes them: date,
// time, GPS week, GPS day of week, day of year, weekday, Julian day number,
// Modified Julian Day, seconds of week, the three short names, the week
// folder and the three long names.
std::span<const ReportColumn> ReportColumns();

}  // namespace orbivane::cli
