#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

namespace orbivane::cli {
namespace {

constexpr char FieldSeparator = ',';

}  // namespace

void WriteCsvHeader(std::ostream& out) {
    bool first = true;
    for (const ReportColumn& column : ReportColumns()) {
        if (!first) {
            out << FieldSeparator;
        }
        first = false;
        out << column.Key;
    }
    out << '\n';
}

void WriteCsvLine(const DayReport& report, std::ostream& out) {
    bool first = true;
    for (const ReportColumn& column : ReportColumns()) {
        if (!first) {
            out << FieldSeparator;
        }
        first = false;
        if (const auto value = column.Value(report, DateStyle::Iso)) {
            out << *value;
        }
    }
    out << '\n';
}

}  // namespace orbivane::cli
