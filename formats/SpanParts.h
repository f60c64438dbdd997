#pragma once

#include "formats/DecompressedStream.h"
#include "formats/FileSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orbivane::formats {

// What a file's first line says it is.
enum class Content { Observation, CompactObservation, Navigation, Clock, Orbit, Unknown };

struct ContentHead {
    Content Kind;
    std::string Version;  // "2.11", "3.04"; SP3's letter "c", "d"; compact RINEX's "1.0", "3.0"
    char Type = ' ';      // RINEX's file type letter (column 21): 'O', 'N', 'G', 'H', 'L', 'C'
    char System = ' ';    // RINEX's satellite system letter (column 41), blank when none
    std::string Why;      // for Unknown: what the line is not, in Portuguese
};

// Takes a file's first line. Returns what its content is: recognised by
// the line, never by the file's name.
ContentHead RecogniseContent(std::string_view firstLine);

using SpanResult = std::variant<FileSpan, SpanRefusal>;

// Each reader takes the stream past the file's first line, what that line
// said, and the leap-second list or null. Returns the span, or why there
// is none; the caller adds the compression.
SpanResult ReadObservationSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list);
SpanResult ReadCompactObservationSpan(DecompressedStream& stream, const ContentHead& head,
                                      const utc::LeapSecondList* list);
SpanResult ReadNavigationSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list);
SpanResult ReadOrbitSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list);
SpanResult ReadClockSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list);

// Takes a scale, a date and time on it, the list or null, and the line it
// was read from. Returns the epoch with its GPS instant, or why it has
// none (no list for a scale with leap seconds: the machine's; a second
// that does not exist: the line's).
std::variant<SpanEpoch, SpanRefusal> SpanEpochOf(scales::TimeScale scale, const scales::ScaleTime& time,
                                                 const utc::LeapSecondList* list, std::int64_t line);

// Takes a stream whose content ended (NextLine gave nothing), the line
// that the reader waited for and what it waited for. Returns the refusal:
// the stream's own failure when it has one, otherwise a file cut short.
SpanRefusal EndedRefusal(const DecompressedStream& stream, std::int64_t line, std::string_view waited);

// Takes a stream and the number of lines to pass over. Returns whether it
// passed them all before the content ended.
bool SkipLines(DecompressedStream& stream, std::int64_t count);

// Takes a date and time. Returns it as text, "2022-11-27 12:00:00" (and
// the fraction of a second when there is one), for the notes.
std::string TimeText(const scales::ScaleTime& time);

}  // namespace orbivane::formats
