#pragma once

#include <cstddef>
#include <string_view>

namespace orbivane::cli {

// One character at the start of some bytes, as UTF-8 reads it.
struct Utf8Character {
    std::size_t Length;  // 1 to 4 bytes; 0 when the bytes there are not valid UTF-8
    char32_t CodePoint;  // when Length is not 0
};

// Takes bytes, at least one. Returns the valid UTF-8 sequence at their
// start and its code point; length 0 when the sequence is invalid
// (overlong, a surrogate, past U+10FFFF, cut short or a stray continuation
// byte), in which case its first byte stands for one character by itself.
Utf8Character DecodeUtf8(std::string_view bytes);

// Takes a code point. Returns whether a terminal takes it as a control
// rather than as text: C0 (U+0000 to U+001F), DEL (U+007F) or C1 (U+0080
// to U+009F).
constexpr bool IsControlCodePoint(char32_t codePoint) {
    constexpr char32_t FirstPrintable = 0x20;
    constexpr char32_t Delete = 0x7F;
    constexpr char32_t LastC1Control = 0x9F;
    return codePoint < FirstPrintable || (codePoint >= Delete && codePoint <= LastC1Control);
}

// Takes a code point. Returns whether it reorders or hides the text around
// it without showing itself: the zero-width characters and the marks of
// direction (U+200B to U+200F), the line and paragraph separators (U+2028,
// U+2029), the embeddings and overrides (U+202A to U+202E) and the
// isolates (U+2066 to U+2069).
constexpr bool IsTextReorderingCodePoint(char32_t codePoint) {
    return (codePoint >= 0x200B && codePoint <= 0x200F) || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace orbivane::cli
