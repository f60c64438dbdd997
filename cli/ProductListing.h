#pragma once

#include "cli/Arguments.h"
#include "core/GpsInstant.h"

#include <string>

namespace orbivane::cli {

// The IGS combined products of one instant's day, as --products lists them.
// Each product is a row; the ultra-rapid ones have a row per issue, and
// the latest issue at or before the instant's time of day is marked (at
// 14:00:00, the issue of 12 h). With allNames every row holds both names,
// short and long; otherwise the name under which the IGS published that
// product of that day (long from week 2238 on; for the ultra-rapid issues
// from 2022-11-28 on).
//
// Text: a head line with the date, time, week, day of week, day of year
// and week folder, then a line a row: "*" before a marked row, the label
// in Portuguese, the issue hour, the name (or both names); a line that
// says what the mark means. JSON and CSV: a record a row with the keys
// date, time, gps_week, gps_day_of_week, day_of_year, week_folder,
// product, issue_hour (null when not issued), naming ("short" or
// "long"), file_name and latest_issue (true or false); with allNames two
// records a row, the short name's first.
void AppendProductListing(const gps::GpsFields& instant, bool allNames, OutputFormat format, std::string& out);

// The CSV header line of the product records.
void AppendProductCsvHeader(std::string& out);

}  // namespace orbivane::cli
