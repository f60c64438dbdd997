#pragma once

#include "cli/Arguments.h"
#include "cli/Record.h"

#include <string>

namespace orbivane::cli {

// Each function appends to out.

// Text for a single record: one "Label: value" line per value, the values
// aligned in one column; "-" where the record has no value. Dates as
// DD/MM/YYYY.
void AppendTextBlock(const Record& record, std::string& out);

// Text for one of many records: the values on one line, in column order,
// separated by single spaces (no value holds a space), "-" where there is
// none.
void AppendTextLine(const Record& record, std::string& out);

// JSON: one object per record on its own line (JSON Lines), keys in
// column order, numbers bare, texts as UTF-8 strings, null where there is
// no value. Dates as YYYY-MM-DD.
void AppendJsonLine(const Record& record, std::string& out);

// CSV: the header line of the keys, written once before the first record.
void AppendCsvHeader(std::string& out);

// CSV: one row per record, fields in column order, an empty field where
// there is no value. No value holds a comma, a quote or a line break, so
// nothing is quoted. Dates as YYYY-MM-DD.
void AppendCsvLine(const Record& record, std::string& out);

// One record in a format; single says whether it is the only record, which
// in text takes the labelled block.
void AppendRecord(const Record& record, OutputFormat format, bool single, std::string& out);

}  // namespace orbivane::cli
