#pragma once

#include "formats/DecompressedStream.h"
#include "formats/FileSpan.h"
#include "formats/ObservationEpoch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orbivane::formats {

// What an observation file's header says of its span.
struct ObservationHeader {
    char System = ' ';  // the first line's satellite system letter
    std::optional<std::string> Marker;
    std::optional<std::int64_t> IntervalNanoseconds;
    std::optional<std::int64_t> Satellites;
    std::optional<scales::ScaleTime> FirstObservation;
    std::optional<scales::ScaleTime> LastObservation;
    std::string TimeSystem;                   // TIME OF FIRST OBS's "GPS", "GLO", ...; empty when blank
    std::int64_t Rinex2ObservationTypes = 0;  // "# / TYPES OF OBSERV": a RINEX 2 satellite's values
};

// Takes the header so far and one header line. Takes from the line what
// it gives (a line of an event record, flag 4, may change the types).
void TakeHeaderLine(ObservationHeader& header, std::string_view line);

// Takes a stream at the header's next line and the first line's system
// letter. Reads up to END OF HEADER. Returns the header, or why not: the
// content ends before it, a time of first or last observation that is
// no date.
std::variant<ObservationHeader, SpanRefusal> ReadObservationHeader(DecompressedStream& stream, char system);

// Takes a header. Returns the scale of its epochs (TIME OF FIRST OBS's
// time system, or the default of the file's satellite system), or why
// there is none.
std::variant<scales::TimeScale, SpanRefusal> ObservationScale(const ObservationHeader& header);

// Takes a stream just past an event's epoch line (flags 2 to 5), the
// header so far, the event's count of special records and the epoch
// line's number. Passes over the records, taking from them the header
// lines that they hold (flag 4). Returns why not when the content ends
// before them.
std::optional<SpanRefusal> SkipEventRecords(DecompressedStream& stream, ObservationHeader& header, std::int64_t count,
                                            std::int64_t epochLine);

// Takes an epoch line's number. Returns what a reader waits for when the
// file ends inside that epoch, for EndedRefusal.
std::string EpochEnd(std::int64_t epochLine);

// Takes a header, the epochs read, the format's version and the list or
// null. Returns the span: the epochs' first and last, with a note where
// the header's TIME OF FIRST OBS or TIME OF LAST OBS disagrees with them;
// or why there is none (no epoch, no scale, no list).
std::variant<FileSpan, SpanRefusal> ObservationSpanOf(const ObservationHeader& header, const ObservationTally& tally,
                                                      const std::string& version, const utc::LeapSecondList* list);

}  // namespace orbivane::formats
