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

// The best IGS orbit and clock files for the data of one instant, as
// --best lists them (igs::BestFilesFor): takes the instant's whole second
// and its nanoseconds, 0 to 999999999 (its time written with them, as the
// record writes it), and the present, in seconds from 1980-01-06 00:00:00
// UTC on the clock of the day (the system clock less the GPS epoch; any
// value).
//
// Text: a head line with the instant and the present, then a line for the
// orbit and one for the clock: "WWWW/name" and what the file is, or a
// sentence saying that no published file covers the instant yet, or, for
// a day before the first IGS product, that none ever will. JSON and
// CSV: a record for each with the keys date, time, role ("orbit" or
// "clock"), product, issue_hour, naming, week_folder, file_name and
// usually_published (each null when no file covers the instant), and url,
// the file's address under archiveRoot (an igs::ArchiveRoot's root; null
// without one). With archiveRoot the text writes each file as its address.
// A file whose product filter does not ask for (an empty filter asks for
// every one) is left out, its line or record with it.
void AppendBestListing(const gps::GpsFields& instant, std::int32_t nanoseconds, std::int64_t presentSeconds,
                       std::string_view archiveRoot, std::span<const igs::Product> filter, OutputFormat format,
                       std::string& out);

// The JSON and CSV writer of the records.
const KeyedRecords& BestKeyedRecords();

}  // namespace orbivane::cli
