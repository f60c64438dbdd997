#pragma once

#include "cli/Arguments.h"
#include "core/GpsInstant.h"
#include "core/IgsProducts.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbivane::cli {

// The IGS combined products of one instant's day, as --products lists them.
// Each product is a row; the ultra-rapid ones have a row per issue, and
// the latest issue at or before the instant's time of day is marked (at
// 14:00:00, the issue of 12 h). Each file is given with the week folder
// that holds it (igs::FolderWeek). Without allNames every row holds the
// name under which the IGS published that product of that day (long from
// week 2238 on; for the ultra-rapid issues from 2022-11-28 on); with
// allNames both names, the one the IGS did not use marked as no file.
// Before a product's first day its row holds no name; before the first
// day of any product the text is one line that says so.
//
// Text: a head line with the date, time, week, day of week and day of
// year, then a line a row: "*" before a marked row, the label in
// Portuguese, the issue hour, "WWWW/name" (with allNames both, the unused
// one between parentheses and without a folder); a line that says what
// the mark means, and with allNames one for the parentheses. JSON and
// CSV: a record a row with the keys date, time, gps_week,
// gps_day_of_week, day_of_year, week_folder (the file's own; null for a
// name that is no file), product, issue_hour (null when not issued),
// naming ("short" or "long"), file_name, latest_issue (true or false) and
// availability ("file", "naming_not_used", or "not_yet_published" with
// neither folder nor name) and first_day (the product's); with allNames
// two records a row, the short name's first; url is the file's address
// under archiveRoot (an igs::ArchiveRoot's root), null without one or for
// a name that is no file. With archiveRoot the text writes each file as
// its address instead of "WWWW/name".
void AppendProductListing(const gps::GpsFields& instant, bool allNames, std::string_view archiveRoot,
                          OutputFormat format, std::string& out);

// Takes a product and, for an ultra-rapid one, its issue hour. Returns its
// label in text: "Órbita final", "Órbita ultrarrápida 06 h".
std::string ProductLabel(igs::Product product, std::int32_t issueHour);

// Takes seconds from 1980-01-06 00:00:00 on the UTC clock, 0 to
// gps::LastSecond. Appends them as ISO 8601 writes a UTC instant:
// "2022-11-27T15:00:00Z".
void AppendIsoUtcInstant(std::string& out, std::int64_t seconds);

// The CSV header line of the product records.
void AppendProductCsvHeader(std::string& out);

}  // namespace orbivane::cli
