#include "cli/ShownArgument.h"

#include "cli/Utf8Decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orbivane::cli {
namespace {

constexpr std::string_view Ellipsis = "…";
constexpr std::array<char, 16> HexadecimalDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
// Below it a control is written in two hexadecimal digits, as "\x07".
constexpr char32_t FirstNonAscii = 0x80;

struct NamedEscape {
    char32_t CodePoint;
    std::string_view Escape;
};

constexpr std::array<NamedEscape, 6> NamedEscapes{{
    {'\t', "\\t"},
    {'\n', "\\n"},
    {'\r', "\\r"},
    {0x1B, "\\e"},
    {'\\', "\\\\"},
    {0x07, "\\a"},
}};

void AppendHexadecimal(std::string& out, std::string_view prefix, std::uint32_t value, int digits) {
    out.append(prefix);
    for (int digit = digits - 1; digit >= 0; --digit) {
        out.push_back(HexadecimalDigits[(value >> (4 * digit)) & 0xF]);
    }
}

}  // namespace

std::string ShownArgument(std::string_view argument, std::size_t longest) {
    std::string shown;
    std::size_t characters = 0;
    while (!argument.empty()) {
        if (characters == longest) {
            shown.append(Ellipsis);
            break;
        }
        ++characters;
        const Utf8Character decoded = DecodeUtf8(argument);
        if (decoded.Length == 0) {
            AppendHexadecimal(shown, "\\x", static_cast<unsigned char>(argument[0]), 2);
            argument.remove_prefix(1);
            continue;
        }
        const char32_t codePoint = decoded.CodePoint;
        const auto named = std::ranges::find(NamedEscapes, codePoint, &NamedEscape::CodePoint);
        if (named != NamedEscapes.end()) {
            shown.append(named->Escape);
        } else if (IsControlCodePoint(codePoint) && codePoint < FirstNonAscii) {
            AppendHexadecimal(shown, "\\x", codePoint, 2);
        } else if (IsControlCodePoint(codePoint) || IsTextReorderingCodePoint(codePoint)) {
            AppendHexadecimal(shown, "\\u", codePoint, 4);
        } else {
            shown.append(argument.substr(0, decoded.Length));
        }
        argument.remove_prefix(decoded.Length);
    }
    return shown;
}

}  // namespace orbivane::cli
