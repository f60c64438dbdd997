#include "cli/Utf8Decoding.h"

#include <algorithm>
#include <array>

namespace orbivane::cli {
namespace {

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

}  // namespace

Utf8Character DecodeUtf8(std::string_view bytes) {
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

}  // namespace orbivane::cli
