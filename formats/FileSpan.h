#pragma once

#include "gnss/GpsInstant.h"
#include "gnss/LeapSeconds.h"
#include "gnss/TimeScales.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orbivane::formats {

// The kinds of file whose span is read, recognised by their content.
enum class FileKind {
    Observation,  // RINEX observation 2.11, 3.0x, 4.0x, plain or Hatanaka-compressed
    Navigation,   // RINEX navigation, mixed or of one constellation
    Orbit,        // SP3-c, SP3-d
    Clock,        // RINEX clock 3.0x
};

// An epoch of a file: on the file's own scale, and in GPS time.
struct SpanEpoch {
    scales::ScaleTime Time;
    gps::Instant Gps;
};

// What a file's epochs span.
struct FileSpan {
    FileKind Kind;
    std::string Version;      // the format's version as the file gives it: "3.04", "d"
    std::string Compression;  // "gzip", "compress", "bzip2", or empty; then "hatanaka 1.0"/"hatanaka 3.0",
                              // after ", " when both: "gzip, hatanaka 3.0"
    scales::TimeScale Scale;  // the file's own time scale
    SpanEpoch First;
    SpanEpoch Last;
    std::int64_t Epochs = 0;                          // epoch records read (navigation: records)
    std::optional<std::int64_t> IntervalNanoseconds;  // the header's INTERVAL (or SP3's), when it gives one
    std::optional<std::string> Marker;                // MARKER NAME
    std::optional<std::int64_t> Satellites;           // the header's count, when it gives one
    std::vector<std::string> Notes;                   // in Portuguese: a TIME OF FIRST/LAST OBS that disagrees ...
};

// Why a file's span could not be read: one sentence in Portuguese, and
// the line (counted from 1, of the decompressed content) where it was
// found, 0 when it concerns no line (the file cannot be opened, is not a
// kind known).
struct SpanRefusal {
    std::string Why;
    std::int64_t Line = 0;
    bool OfTheMachine = false;  // the file could not be read, the leap-second list is missing
};

// Takes a file's path and the leap-second list, or null (needed only for
// the epochs of a scale that follows the leap seconds: GLONASS navigation
// records). Reads the file once, streamed, in constant memory, through
// its compression. Returns its span, or why there is none: not one of
// the kinds, cut short, an epoch out of order.
std::variant<FileSpan, SpanRefusal> ReadFileSpan(const std::string& path, const utc::LeapSecondList* list);

// The file reading is a module of its own, loaded only by a run that
// reads a file, so that no other run loads the decompression libraries.
struct SpanEntry {
    std::variant<FileSpan, SpanRefusal> (*Read)(const std::string& path, const utc::LeapSecondList* list);
};

inline constexpr const char* SpanEntryName = "orbivane_span_entry";
inline constexpr const char* SpanModuleFile = "orbivane-formats.so";

}  // namespace orbivane::formats
