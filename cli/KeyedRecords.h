#pragma once

#include "cli/Arguments.h"

#include <span>
#include <string>
#include <string_view>

namespace orbivane::cli {

// A key of a listing's records, and whether JSON quotes its value.
struct KeyedColumn {
    std::string_view Key;
    bool Quoted;
};

// Takes the columns, a value for each as a text (an empty text is JSON's
// null and an empty CSV field; no value holds a comma, a quote, a
// backslash or a control character) and JSON or CSV. Appends the record
// as one line to out.
void AppendKeyedRecord(std::span<const KeyedColumn> columns, std::span<const std::string> values, OutputFormat format,
                       std::string& out);

// Appends the CSV header line of the columns to out.
void AppendKeyedCsvHeader(std::span<const KeyedColumn> columns, std::string& out);

}  // namespace orbivane::cli
