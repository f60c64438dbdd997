#pragma once

#include "cli/Arguments.h"
#include "cli/KeyedRecords.h"
#include "cli/WantedFiles.h"
#include "fetch/FetchRequest.h"

#include <string>
#include <string_view>

namespace orbivane::cli {

// Takes an outcome. Returns its key in the records: "fetched", "present",
// "not_yet_published", "not_found" or "failed".
std::string_view OutcomeKey(fetch::Outcome outcome);

// Takes a wanted file and what became of it. Appends its record.
// Text: one line, the outcome and the product's label in Portuguese,
// "WWWW/name", the path, the archive that gave it and its bytes where
// there are, and "motivo: " and the reason for anything but fetched and
// present; for a file not yet published, also when the IGS usually
// publishes it ("publicado em geral a partir de 2024-03-11T17:00:00Z").
// JSON and CSV: the keys date (the file's day), product, issue_hour,
// week_folder, file_name, path, archive, outcome (OutcomeKey), bytes,
// usually_published, reason and uncompressed_path, each null where there is
// none; the path, archive, reason and uncompressed path, which may hold
// any text, escaped as the format asks.
void AppendFetchRecord(const ListedFile& file, const fetch::FileResult& result, OutputFormat format, std::string& out);

// The JSON and CSV writer of the records.
const KeyedRecords& FetchKeyedRecords();

// Takes how far a run has come. Returns the progress line, without a line
// break: "3/10 arquivos, 12,3 MB, 1,2 MB/s: NAME" (decimal megabytes, a
// decimal comma; ": NAME" only while a file is in transfer).
std::string ProgressLine(const fetch::Progress& progress);

}  // namespace orbivane::cli
