#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view JsonNull = "null";
constexpr char Quote = '"';

// Each column's key with its quotes and colon, and the separator before
// it: written as one piece per value.
std::vector<std::string> KeyPrefixes() {
    std::vector<std::string> prefixes;
    char separator = '{';
    for (const ReportColumn& column : ReportColumns()) {
        prefixes.push_back(std::string(1, separator) + Quote + std::string(column.Key) + Quote + ':');
        separator = ',';
    }
    return prefixes;
}

}  // namespace

// No value holds a quote, a backslash or a control character, so every
// text goes between quotes as it stands.
void AppendJsonLine(const Record& record, std::string& out) {
    static const std::vector<std::string> prefixes = KeyPrefixes();
    std::size_t index = 0;
    for (const ReportColumn& column : ReportColumns()) {
        out.append(prefixes[index++]);
        const std::size_t valueStart = out.size();
        if (column.Kind == ValueKind::Text) {
            out.push_back(Quote);
        }
        if (!column.Write(record, DateStyle::Iso, out)) {
            out.resize(valueStart);
            out.append(JsonNull);
        } else if (column.Kind == ValueKind::Text) {
            out.push_back(Quote);
        }
    }
    out.append("}\n");
}

}  // namespace orbivane::cli
