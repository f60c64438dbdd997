#include "cli/ReportFormats.h"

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
        AppendJsonLine(record, out);
        return;
    case OutputFormat::Csv:
        AppendCsvLine(record, out);
        return;
    }
}

}  // namespace orbivane::cli
