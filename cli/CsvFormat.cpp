#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

namespace orbivane::cli {
namespace {

constexpr char FieldSeparator = ',';

}  // namespace

void AppendCsvHeader(std::string& out) {
    bool first = true;
    for (const ReportColumn& column : ReportColumns()) {
        if (!first) {
            out.push_back(FieldSeparator);
        }
        first = false;
        out.append(column.Key);
    }
    out.push_back('\n');
}

void AppendCsvLine(const Record& record, std::string& out) {
    bool first = true;
    for (const ReportColumn& column : ReportColumns()) {
        if (!first) {
            out.push_back(FieldSeparator);
        }
        first = false;
        column.Write(record, DateStyle::Iso, out);
    }
    out.push_back('\n');
}

}  // namespace orbivane::cli
