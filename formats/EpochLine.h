#pragma once

#include "gnss/TimeScales.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orbivane::formats {

// The lines of RINEX files that carry an epoch, as the format documents
// write them.
enum class EpochLineKind {
    Rinex2Observation,  // " 22 11 27 12  0  0.0000000  0 12G01G02..."
    Rinex3Observation,  // "> 2022 11 27 12 00  0.0000000  0 12" (RINEX 3 and 4)
    Rinex2Navigation,   // " 1 22 11 27 12  0  0.0 ..." (GPS, GLONASS, ... by the file's type: no scale)
    Rinex3Navigation,   // "G01 2022 11 27 12 00 00 ..." (RINEX 3 and 4)
};

// What an epoch line gives: its date and time, and the time scale that
// the format defines for it; nothing where the format leaves the scale to
// the file's header (an observation epoch: GPS time unless the header's
// TIME OF FIRST OBS says otherwise).
struct LineEpoch {
    EpochLineKind Kind;
    scales::ScaleTime Time;
    std::optional<scales::TimeScale> Scale;
};

// Why a line is no epoch line: a sentence in Portuguese, lower-case start,
// no full stop.
struct NotAnEpoch {
    std::string Why;
    // Whether the line is laid out as a line of an epoch record (a field
    // out of range, a continuation of a RINEX 2 satellite list, an event
    // without an epoch, a RINEX 4 navigation record's header), so that Why
    // names its fault; false for text of any other kind.
    bool OfEpochRecord = false;
};

// Takes one line of a RINEX file, without its line break, any text.
// Returns its epoch, or why it is none. The date is any that the line's
// fields hold (a RINEX 2 year 80-99 is 19xx, 00-79 is 20xx; a RINEX 3
// year 0 to 9999), so that DaysFromEpoch is negative before 1980-01-06;
// the second is 60 only where the scale may have one: on a scale that
// follows the leap seconds, or where the line leaves the scale to the
// file, for whoever knows it to judge. Only the epoch of a navigation
// record's first line is read, not the clock parameters after it.
std::variant<LineEpoch, NotAnEpoch> ReadEpochLine(std::string_view line);

}  // namespace orbivane::formats
