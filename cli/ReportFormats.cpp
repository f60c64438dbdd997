#include "cli/ReportFormats.h"

#include "cli/KeyedRecords.h"
#include "cli/ReportColumns.h"

namespace orbivane::cli {

void AppendRecord(const Record& record, OutputFormat format, bool single, std::string& out) {
    switch (format) {
    case OutputFormat::Text:
        if (single) {
            AppendTextBlock(record, out);
        } else {
            AppendTextLine(record, out);
        }
        return;
    case OutputFormat::Json:
    case OutputFormat::Csv: {
        const std::span<const ReportColumn> columns = ReportColumns();
        ReportKeyedRecords().Append(
            format,
            [&record, columns](std::size_t index, std::string& text) {
                return columns[index].Write(record, DateStyle::Iso, text);
            },
            out);
        return;
    }
    }
}

}  // namespace orbivane::cli
