/*
 * Uses the first line of the decompressed content to pick the reader for the rest. That reader
 * goes on along the same stream, so what the first line said reaches it only through the head. A
 * refusal comes back as it is, while a span gains the name of the outer compression.
 */
#include "formats/FileSpan.h"

#include "formats/DecompressedStream.h"
#include "formats/SpanParts.h"

namespace orbivane::formats {

std::variant<FileSpan, SpanRefusal> ReadFileSpan(const std::string& path, const utc::LeapSecondList* list) {
    DecompressedStream stream(path);
    const auto firstLine = stream.NextLine();
    if (!firstLine) {
        // A missing first line means either a failed stream or content with no lines, and only the
        // second is an empty file.
        if (stream.Failure()) {
            return EndedRefusal(stream, 0, "");
        }
        return SpanRefusal{"o arquivo está vazio", 0};
    }
    const ContentHead head = RecogniseContent(*firstLine);
    // Stays the answer for Unknown, the one case where no reader replaces it.
    SpanResult span = SpanRefusal{head.Why, 0};
    switch (head.Kind) {
    case Content::Observation:
        span = ReadObservationSpan(stream, head, list);
        break;
    case Content::CompactObservation:
        span = ReadCompactObservationSpan(stream, head, list);
        break;
    case Content::Navigation:
        span = ReadNavigationSpan(stream, head, list);
        break;
    case Content::Clock:
        span = ReadClockSpan(stream, head, list);
        break;
    case Content::Orbit:
        span = ReadOrbitSpan(stream, head, list);
        break;
    case Content::Unknown:
        break;
    }
    // The compression around the content first, then Hatanaka's within it.
    if (auto* whole = std::get_if<FileSpan>(&span); whole != nullptr && !stream.Compression().empty()) {
        whole->Compression =
            whole->Compression.empty() ? stream.Compression() : stream.Compression() + ", " + whole->Compression;
    }
    return span;
}

}  // namespace orbivane::formats
