#include "gnss/Sha1.h"

#include <bit>

namespace orbivane {
namespace {

constexpr std::size_t BlockBytes = 64;
constexpr std::size_t LengthBytes = 8;  // the message length in bits, big-endian, closes the last block
constexpr unsigned char Marker = 0x80;  // the one bit that follows the message
constexpr std::size_t RoundsPerQuarter = 20;

constexpr Sha1Digest InitialState{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr std::array<std::uint32_t, 4> RoundConstants{0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

void Compress(Sha1Digest& state, const unsigned char* block) {
    std::array<std::uint32_t, 80> schedule{};
    for (std::size_t word = 0; word < 16; ++word) {
        schedule[word] = static_cast<std::uint32_t>(block[4 * word]) << 24 |
                         static_cast<std::uint32_t>(block[4 * word + 1]) << 16 |
                         static_cast<std::uint32_t>(block[4 * word + 2]) << 8 | block[4 * word + 3];
    }
    for (std::size_t word = 16; word < schedule.size(); ++word) {
        schedule[word] =
            std::rotl(schedule[word - 3] ^ schedule[word - 8] ^ schedule[word - 14] ^ schedule[word - 16], 1);
    }
    auto [a, b, c, d, e] = state;
    for (std::size_t round = 0; round < schedule.size(); ++round) {
        const std::size_t quarter = round / RoundsPerQuarter;
        const std::uint32_t mixed = quarter == 0   ? (b & c) | (~b & d)
                                    : quarter == 2 ? (b & c) | (b & d) | (c & d)
                                                   : b ^ c ^ d;
        const std::uint32_t next = std::rotl(a, 5) + mixed + e + RoundConstants[quarter] + schedule[round];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

}  // namespace

Sha1Digest Sha1(std::string_view bytes) {
    Sha1Digest state = InitialState;
    const std::uint64_t lengthInBits = static_cast<std::uint64_t>(bytes.size()) * 8;
    while (bytes.size() >= BlockBytes) {
        Compress(state, reinterpret_cast<const unsigned char*>(bytes.data()));
        bytes.remove_prefix(BlockBytes);
    }
    // The rest, the marker, zeros and the length: one block, or two when
    // the length no longer fits after the rest.
    std::array<unsigned char, 2 * BlockBytes> tail{};
    bytes.copy(reinterpret_cast<char*>(tail.data()), bytes.size());
    tail[bytes.size()] = Marker;
    const std::size_t tailBytes = bytes.size() + 1 + LengthBytes <= BlockBytes ? BlockBytes : 2 * BlockBytes;
    for (std::size_t index = 0; index < LengthBytes; ++index) {
        tail[tailBytes - 1 - index] = static_cast<unsigned char>(lengthInBits >> (8 * index));
    }
    for (std::size_t offset = 0; offset < tailBytes; offset += BlockBytes) {
        Compress(state, tail.data() + offset);
    }
    return state;
}

}  // namespace orbivane
