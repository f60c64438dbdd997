#pragma once

#include "cli/Arguments.h"
#include "cli/KeyedRecords.h"
#include "gnss/GpsInstant.h"
#include "gnss/IgsProducts.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

// The IGS combined products of one instant's day, as --products lists them:
// takes the instant's whole second and its nanoseconds, 0 to 999999999,
// which its time is written with as the record writes it (14:00:00.75).
// Each product is a row; the ultra-rapid ones have a row per issue, and
// the latest issue that the IGS usually has published by the instant's
// time of day is marked (igs::LatestPublishedIssueHour: at 14:00:00 the
// issue of 06 h). Each file is given with the week folder that holds it
// (igs::FolderWeek), under archiveRoot (an igs::ArchiveRoot's root) when
// it is not empty. Without allNames every row holds the name under which
// the IGS published that product of that day (long from week 2238 on; for
// the ultra-rapid issues from 2022-11-28 on); with allNames both names,
// the one the IGS did not use marked as no file. Before a product's first
// day its row holds no name; before the first day of any product the text
// is one line that says so.
//
// Text: a head line with the date, time, week, day of week and day of
// year, then a line a row: "*" before a marked row, the label in
// Portuguese, the issue hour, "WWWW/name" or the address (with allNames
// both, the unused one between parentheses and without a folder), or
// "publicado a partir de" and the product's first day; a line that says
// what the mark means when a row is marked, and with allNames one for the
// parentheses. JSON and CSV: a record a row with the keys date, time,
// gps_week, gps_day_of_week, day_of_year, week_folder (the file's own;
// null for a name that is no file), product, issue_hour (null when not
// issued), naming ("short" or "long"), file_name (null before the first
// day), latest_issue (true or false), availability ("file",
// "naming_not_used", or "not_yet_published"), first_day (the product's),
// usually_published (UTC; null before the first day) and url (the
// address under archiveRoot; null without one or for a name that is no
// file); with allNames two records a row, the short name's first.
//
// Only the products of filter are listed; an empty filter lists them all.
void AppendProductListing(const gps::GpsFields& instant, std::int32_t nanoseconds, bool allNames,
                          std::string_view archiveRoot, std::span<const igs::Product> filter, OutputFormat format,
                          std::string& out);

// Takes a product and, for an ultra-rapid one, its issue hour. Returns its
// label in text: "Órbita final", "Órbita ultrarrápida 06 h".
std::string ProductLabel(igs::Product product, std::int32_t issueHour);

// Takes a naming. Returns its key in the records: "short" or "long".
std::string_view NamingKey(igs::Naming naming);

// Takes a product of a day under a naming the IGS used for it, and the
// issue hour of an ultra-rapid one. Returns the file's name with the week
// folder that holds it ("2238/IGS0OPSFIN_..."), under archiveRoot when it
// is not empty.
std::string FiledName(igs::Product product, igs::Naming naming, const igs::ProductDay& day, std::int32_t issueHour,
                      std::string_view archiveRoot);

// Takes seconds from 1980-01-06 00:00:00 on the UTC clock, 0 to
// gps::LastSecond. Appends them as ISO 8601 writes a UTC instant:
// "2022-11-27T15:00:00Z".
void AppendIsoUtcInstant(std::string& out, std::int64_t seconds);

// The JSON and CSV writer of the product records.
const KeyedRecords& ProductKeyedRecords();

}  // namespace orbivane::cli
