#include "cli/KeyedRecords.h"

namespace orbivane::cli {

void AppendKeyedRecord(std::span<const KeyedColumn> columns, std::span<const std::string> values, OutputFormat format,
                       std::string& out) {
    char separator = '{';
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (format == OutputFormat::Csv) {
            if (index > 0) {
                out.push_back(',');
            }
            out.append(values[index]);
            continue;
        }
        out.push_back(separator);
        separator = ',';
        out.append("\"").append(columns[index].Key).append("\":");
        if (values[index].empty()) {
            out.append("null");
        } else if (columns[index].Quoted) {
            out.append("\"").append(values[index]).append("\"");
        } else {
            out.append(values[index]);
        }
    }
    out.append(format == OutputFormat::Json ? "}\n" : "\n");
}

void AppendKeyedCsvHeader(std::span<const KeyedColumn> columns, std::string& out) {
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (index > 0) {
            out.push_back(',');
        }
        out.append(columns[index].Key);
    }
    out.push_back('\n');
}

}  // namespace orbivane::cli
