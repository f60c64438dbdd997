#include "runtime/DirectionalText.h"

#include <fribidi.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace orbivane {
namespace {

// The marks LRM, RLM and ALM. RLM and ALM are of the classes R and AL
// already; LRM is an ordinary left-to-right letter to the algorithm, but it
// is listed with them, as a mark that the text only holds to steer the
// order.
constexpr std::array<std::uint32_t, 3> DirectionalMarks{0x200E, 0x200F, 0x061C};

// Arabic digits (class AN) are left out: around them the message's own
// neutral characters take the left-to-right direction of the line, so
// they reorder only each other, inside the text.
bool CanReorder(std::uint32_t character) {
    const FriBidiCharType type = fribidi_get_bidi_type(character);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL || FRIBIDI_IS_EXPLICIT(type) ||
           FRIBIDI_IS_ISOLATE(type) || std::ranges::find(DirectionalMarks, character) != DirectionalMarks.end();
}

// The length of the UTF-8 sequence that lead starts, or 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

// A sequence with a byte missing or out of place is skipped one byte at a
// time, as no character; an overlong form reads as the character that it
// spells, so the answer errs on the side of the marks.
bool CanReorderItsSurroundings(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0 || length > text.size() - index) {
            ++index;
            continue;
        }
        std::uint32_t character = length == 1 ? lead : lead & (0x7FU >> length);
        bool whole = true;
        for (std::size_t next = 1; next < length && whole; ++next) {
            const auto continuation = static_cast<unsigned char>(text[index + next]);
            whole = (continuation & 0xC0U) == 0x80U;
            character = (character << 6U) | (continuation & 0x3FU);
        }
        if (!whole) {
            ++index;
            continue;
        }
        if (CanReorder(character)) {
            return true;
        }
        index += length;
    }
    return false;
}

}  // namespace orbivane
