#pragma once

#include "cli/DayReport.h"

#include <ostream>

namespace orbivane::cli {

// Text for a single day: one "Label: value" line per value, the values
// aligned in one column; "-" where the day has no value (the long names
// before GPS week 2238). Dates as DD/MM/YYYY.
void WriteTextBlock(const DayReport& report, std::ostream& out);

// Text within a range: the values on one line, in column order, separated
// by single spaces (no value holds a space), "-" where there is none.
void WriteTextLine(const DayReport& report, std::ostream& out);

// JSON: one object per day on its own line (JSON Lines), keys in column
// order, numbers bare, texts as UTF-8 strings, null where there is no
// value. Dates as YYYY-MM-DD.
void WriteJsonLine(const DayReport& report, std::ostream& out);

// CSV: the header line of the keys, written once before the first day.
void WriteCsvHeader(std::ostream& out);

// CSV: one row per day, fields in column order, an empty field where there
// is no value. No value holds a comma, a quote or a line break, so nothing
// is quoted. Dates as YYYY-MM-DD.
void WriteCsvLine(const DayReport& report, std::ostream& out);

}  // namespace orbivane::cli
