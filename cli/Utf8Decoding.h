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

}  // namespace orbivane::cli
