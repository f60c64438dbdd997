#include "cli/FieldEscaping.h"

#include "cli/Utf8Decoding.h"

#include <array>
#include <cstdio>

namespace orbivane::cli {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

void AppendCodePoint(std::string& out, char32_t codePoint) {
    std::array<char, 7> text{};
    std::snprintf(text.data(), text.size(), "\\u%04x", static_cast<unsigned>(codePoint));
    out.append(text.data());
}

// JSON is UTF-8.
std::string JsonEscaped(std::string_view text) {
    std::string escaped;
    while (!text.empty()) {
        const Utf8Character decoded = DecodeUtf8(text);
        if (decoded.Length == 0) {
            AppendCodePoint(escaped, ReplacementCharacter);
            text.remove_prefix(1);
            continue;
        }
        if (decoded.CodePoint == '"' || decoded.CodePoint == '\\') {
            escaped.push_back('\\');
        }
        if (decoded.CodePoint < 0x20) {
            AppendCodePoint(escaped, decoded.CodePoint);
        } else {
            escaped.append(text.substr(0, decoded.Length));
        }
        text.remove_prefix(decoded.Length);
    }
    return escaped;
}

std::string CsvEscaped(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string escaped(1, '"');
    for (const char c : text) {
        escaped.push_back(c);
        if (c == '"') {
            escaped.push_back('"');
        }
    }
    escaped.push_back('"');
    return escaped;
}

}  // namespace

std::string EscapedField(OutputFormat format, std::string_view text) {
    return format == OutputFormat::Json ? JsonEscaped(text) : CsvEscaped(text);
}

}  // namespace orbivane::cli
