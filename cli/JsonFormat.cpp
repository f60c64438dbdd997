#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view JsonNull = "null";
constexpr char Quote = '"';

// Each column's key with its quotes and colon, the separator before it
// and, for a text, the value's opening quote: written as one piece.
std::vector<std::string> KeyPrefixes() {
    std::vector<std::string> prefixes;
    char separator = '{';
    for (const ReportColumn& column : ReportColumns()) {
        prefixes.push_back(std::string(1, separator) + Quote + std::string(column.Key) + Quote + ':');
        if (column.Kind == ValueKind::Text) {
            prefixes.back().push_back(Quote);
        }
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
        const bool text = column.Kind == ValueKind::Text;
        if (column.Write(record, DateStyle::Iso, out)) {
            if (text) {
                out.push_back(Quote);
            }
            continue;
        }
        if (text) {
            out.pop_back();
        }
        out.append(JsonNull);
    }
    out.append("}\n");
}

}  // namespace orbivane::cli
