#pragma once

#include "cli/Arguments.h"
#include "cli/KeyedRecords.h"
#include "formats/FileSpan.h"
#include "gnss/GpsInstant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {

// The GPS instants that a span covers, first <= last.
struct SpanEnds {
    gps::Instant First;
    gps::Instant Last;
};

// Takes a span's ends in GPS time and a margin, 0 and up (its nanoseconds
// 0 to 999999999). Returns the span widened by the margin on both sides,
// kept within GPS time (0 to gps::LastSecond).
SpanEnds Widened(const SpanEnds& span, const gps::Instant& margin);

// Takes a span. Returns the GPS days that it touches, in order, as days
// from 1980-01-06: the day of its first instant to the day of its last.
std::vector<std::int64_t> DaysTouched(const SpanEnds& span);

// One file's span as --span writes it: the file's path as given, its span
// read, and its ends widened by --margin, when given.
struct ShownSpan {
    std::string_view Path;
    const formats::FileSpan& Span;
    SpanEnds Widened;
    std::optional<gps::Instant> Margin;
};

// Appends the record of a file's span. Text: a block of "Label: value"
// lines in Portuguese, a line a value, "-" where the file gives none: the
// file (shown safely), kind, version, compression, scale, the first and
// last epoch on the file's scale and in GPS time, interval, epochs, marker,
// satellites, margin, and the GPS days that the widened span touches as
// "WWWW/D" each. JSON and CSV: a record with the keys file, kind
// ("observation", "navigation", "orbit", "clock"), version, compression,
// scale, first_date, first_time, last_date, last_time, first_gps_date,
// first_gps_time, last_gps_date, last_gps_time, interval_s, epochs,
// marker, satellites, margin_s, first_gps_week, first_gps_day_of_week,
// last_gps_week, last_gps_day_of_week (of the widened span) and notes (the
// notes joined by "; "), null where there is none; texts read from the
// file escaped as the format asks.
void AppendSpanRecord(const ShownSpan& shown, OutputFormat format, std::string& out);

// The JSON and CSV writer of the records.
const KeyedRecords& SpanKeyedRecords();

}  // namespace orbivane::cli
