#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orbivane::cli {

// Takes UTF-8 text of characters that each take one terminal column (the
// Portuguese labels and names: no wide or combining characters). Returns
// its width in columns: its characters, not its bytes, so that "Sáb" and
// "Rápida" line up with "Dom" and "Precisa". Every character has exactly
// one byte that is not a continuation byte (10xxxxxx), so counting those
// counts the characters. Usable at compile time, to check tables.
constexpr std::size_t DisplayWidth(std::string_view utf8Text) {
    return static_cast<std::size_t>(
        std::ranges::count_if(utf8Text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace orbivane::cli
