#include "cli/ReportColumns.h"
#include "cli/ReportFormats.h"

#include <array>
#include <string>
#include <string_view>

namespace orbivane::cli {
namespace {

constexpr std::string_view JsonNull = "null";
constexpr unsigned char FirstNonControlCharacter = 0x20;
constexpr std::array<char, 16> HexadecimalDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// UTF-8 bytes pass through unchanged: JSON texts are UTF-8. Only the quote,
// the backslash and the control characters need escapes.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            quoted.push_back('\\');
            quoted.push_back(character);
        } else if (byte < FirstNonControlCharacter) {
            quoted.append("\\u00");
            quoted.push_back(HexadecimalDigits[byte >> 4]);
            quoted.push_back(HexadecimalDigits[byte & 0x0F]);
        } else {
            quoted.push_back(character);
        }
    }
    quoted.push_back('"');
    return quoted;
}

}  // namespace

void WriteJsonLine(const DayReport& report, std::ostream& out) {
    char separator = '{';
    for (const ReportColumn& column : ReportColumns()) {
        const auto value = column.Value(report, DateStyle::Iso);
        out << separator << JsonString(column.Key) << ':';
        if (!value) {
            out << JsonNull;
        } else if (column.Kind == ValueKind::Number) {
            out << *value;
        } else {
            out << JsonString(*value);
        }
        separator = ',';
    }
    out << "}\n";
}

}  // namespace orbivane::cli
