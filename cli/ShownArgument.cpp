#include "cli/ShownArgument.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orbivane::cli {
namespace {

constexpr std::string_view Ellipsis = "…";
constexpr std::array<char, 16> HexadecimalDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
constexpr char32_t FirstPrintable = 0x20;
constexpr char32_t Delete = 0x7F;
constexpr char32_t LastC1Control = 0x9F;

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

// The length of the valid UTF-8 sequence at the start of bytes and its code
// point; length 0 when the sequence is invalid (overlong, a surrogate, past
// U+10FFFF, cut short or a stray continuation byte).
struct Decoded {
    std::size_t Length;
    char32_t CodePoint;
};

// The lead byte of each multi-byte form: its marker bits, the length of
// the sequence, the bits of the code point that it carries and the
// smallest code point that needs the form.
struct LeadByteForm {
    unsigned char Mask, Marker;
    std::size_t Length;
    unsigned char Payload;
    char32_t Smallest;
};

constexpr std::array<LeadByteForm, 3> LeadByteForms{{
    {0xE0, 0xC0, 2, 0x1F, 0x80},
    {0xF0, 0xE0, 3, 0x0F, 0x800},
    {0xF8, 0xF0, 4, 0x07, 0x10000},
}};
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

Decoded DecodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {1, lead};
    }
    const auto form = std::ranges::find_if(
        LeadByteForms, [lead](const LeadByteForm& candidate) { return (lead & candidate.Mask) == candidate.Marker; });
    if (form == LeadByteForms.end() || bytes.size() < form->Length) {
        return {0, 0};
    }
    char32_t codePoint = lead & form->Payload;
    for (std::size_t index = 1; index < form->Length; ++index) {
        const auto continuation = static_cast<unsigned char>(bytes[index]);
        if ((continuation & 0xC0) != 0x80) {
            return {0, 0};
        }
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    if (codePoint < form->Smallest || codePoint > LastCodePoint ||
        (codePoint >= FirstSurrogate && codePoint <= LastSurrogate)) {
        return {0, 0};
    }
    return {form->Length, codePoint};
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
        const Decoded decoded = DecodeUtf8(argument);
        if (decoded.Length == 0) {
            AppendHexadecimal(shown, "\\x", static_cast<unsigned char>(argument[0]), 2);
            argument.remove_prefix(1);
            continue;
        }
        const char32_t codePoint = decoded.CodePoint;
        const auto named = std::ranges::find(NamedEscapes, codePoint, &NamedEscape::CodePoint);
        if (named != NamedEscapes.end()) {
            shown.append(named->Escape);
        } else if (codePoint < FirstPrintable || codePoint == Delete) {
            AppendHexadecimal(shown, "\\x", codePoint, 2);
        } else if (codePoint <= LastC1Control && codePoint > Delete) {
            AppendHexadecimal(shown, "\\u", codePoint, 4);
        } else {
            shown.append(argument.substr(0, decoded.Length));
        }
        argument.remove_prefix(decoded.Length);
    }
    return shown;
}

}  // namespace orbivane::cli
