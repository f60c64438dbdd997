#include "fetch/GzipStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orbivane::fetch {
namespace {

// 15, the largest window, plus 16: zlib reads a gzip wrapper (and only
// that) and checks its trailer.
constexpr int GzipWindowBits = MAX_WBITS + 16;

// Every gzip member starts with these two bytes (RFC 1952, 2.3.1).
constexpr std::array<Bytef, 2> GzipMagic{0x1f, 0x8b};

// zlib's words for a trailer that does not match the content.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> TrailerFaults{{
    {"incorrect data check", "o arquivo gzip está corrompido: o CRC não confere"},
    {"incorrect length check", "o arquivo gzip está corrompido: o tamanho não confere"},
}};

constexpr std::string_view Truncated = "o arquivo gzip está truncado";
constexpr std::string_view TrailingBytes = "o arquivo gzip tem dados a mais depois do fim";

struct InflateEnd {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

std::string CorruptReason(const char* message) {
    const std::string_view text = message != nullptr ? message : "";
    const auto* found = std::ranges::find(TrailerFaults, text, &std::pair<std::string_view, std::string_view>::first);
    if (found != TrailerFaults.end()) {
        return std::string(found->second);
    }
    return "o arquivo gzip está corrompido" + (text.empty() ? std::string() : " (zlib: " + std::string(text) + ")");
}

}  // namespace

// A member ends with Z_STREAM_END; what follows in the file must be the
// magic of the next member, checked here as the bytes arrive (they may
// straddle two chunks), so that bytes after the last member are told
// apart from a damaged member. The end of the file is good only right
// after a member's end.
std::optional<std::string> InflateGzip(FileSource& source, const ContentSink& sink) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        return "não há memória para descomprimir o arquivo";
    }
    const std::unique_ptr<z_stream, InflateEnd> ending(&stream);
    std::vector<Bytef> output(FileSource::ChunkBytes);
    std::size_t members = 0;
    bool expectMember = true;
    std::size_t magicSeen = 0;
    bool outputFull = false;
    const auto checkMagic = [&] {
        for (uInt offset = 0; expectMember && offset < stream.avail_in; ++offset) {
            if (stream.next_in[offset] != GzipMagic[magicSeen]) {
                return false;
            }
            expectMember = ++magicSeen < GzipMagic.size();
        }
        return true;
    };
    for (;;) {
        if (stream.avail_in == 0 && !outputFull) {
            const auto chunk = source.Next();
            if (chunk.empty()) {
                break;
            }
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(chunk.data()));
            stream.avail_in = static_cast<uInt>(chunk.size());
            if (!checkMagic()) {
                return members > 0 ? std::string(TrailingBytes) : CorruptReason(nullptr);
            }
        }
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        outputFull = stream.avail_out == 0;
        const std::size_t produced = output.size() - stream.avail_out;
        if (produced > 0) {
            if (auto stop = sink({reinterpret_cast<const std::byte*>(output.data()), produced})) {
                return stop;
            }
        }
        if (status == Z_STREAM_END) {
            ++members;
            inflateReset(&stream);
            expectMember = true;
            magicSeen = 0;
            outputFull = false;
            if (!checkMagic()) {
                return std::string(TrailingBytes);
            }
        } else if (status == Z_MEM_ERROR) {
            return "não há memória para descomprimir o arquivo";
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            return CorruptReason(stream.msg);
        }
    }
    if (source.Failure()) {
        return source.Failure();
    }
    if (members == 0 || !expectMember || magicSeen > 0) {
        return std::string(Truncated);
    }
    return std::nullopt;
}

}  // namespace orbivane::fetch
