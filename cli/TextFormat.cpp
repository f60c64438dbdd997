#include "cli/DisplayWidth.h"
#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

#include <algorithm>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view LabelEnd = ": ";
constexpr char ValueSeparator = ' ';

std::size_t WidestLabel() {
    std::size_t widest = 0;
    for (const ReportColumn& column : ReportColumns()) {
        widest = std::max(widest, DisplayWidth(column.Label));
    }
    return widest;
}

}  // namespace

void AppendTextBlock(const Record& record, std::string& out) {
    static const std::size_t valueColumn = WidestLabel();
    for (const ReportColumn& column : ReportColumns()) {
        out.append(column.Label).append(LabelEnd).append(valueColumn - DisplayWidth(column.Label), ' ');
        if (!column.Write(record, DateStyle::Civil, out)) {
            out.append(MissingValueText);
        }
        out.push_back('\n');
    }
}

void AppendTextLine(const Record& record, std::string& out) {
    bool first = true;
    for (const ReportColumn& column : ReportColumns()) {
        if (!first) {
            out.push_back(ValueSeparator);
        }
        first = false;
        if (!column.Write(record, DateStyle::Civil, out)) {
            out.append(MissingValueText);
        }
    }
    out.push_back('\n');
}

}  // namespace orbivane::cli
