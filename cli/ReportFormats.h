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

// One record in a format; single says whether it is the only record, which
// in text takes the labelled block. JSON and CSV as KeyedRecords writes
// every kind of record, dates as YYYY-MM-DD.
void AppendRecord(const Record& record, OutputFormat format, bool single, std::string& out);

}  // namespace orbivane::cli
