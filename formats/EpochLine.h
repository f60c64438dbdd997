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
    Rinex2Navigation,   // " 1 22 11 27 12  0  0.0 ..." (GPS, GLONASS, ... by the file's type)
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
};

// Takes one line of a RINEX file, without its line break, any text.
// Returns its epoch, or why it is none.
std::variant<LineEpoch, NotAnEpoch> ReadEpochLine(std::string_view line);

}  // namespace orbivane::formats
