#pragma once

#include "formats/FileSpan.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbivane::formats {

// The layouts of an observation epoch line.
enum class EpochLayout {
    Rinex2,  // " 22 11 27 12  0  0.0000000  0 12G01G02...": RINEX 2.11 Table A2
    Rinex3,  // "> 2022 11 27 12 00  0.0000000  0 12": RINEX 3.04 Table A3, RINEX 4
};

// The epoch flags (RINEX 2.11 and 3.04): 0 and 1 an epoch of
// observations, 2 to 5 an event whose count is that of its special
// records, 6 cycle slip records laid out as observations.
inline constexpr std::int64_t LastObservationFlag = 1;
inline constexpr std::int64_t LastEventFlag = 5;
inline constexpr std::int64_t CycleSlipFlag = 6;

struct ObservationEpoch {
    std::optional<scales::ScaleTime> Time;  // may be blank in an event record
    std::int64_t Flag;                      // 0 to 6
    std::int64_t Count;                     // satellites, or an event's special records; 0 and up
};

// Takes an epoch line and its layout. Returns its time, flag and count;
// nothing when it is no such line (a flag or count that is no number, a
// time that is no date in an epoch of observations).
std::optional<ObservationEpoch> ReadObservationEpoch(std::string_view line, EpochLayout layout);

// Takes an epoch of observations and the line it was read from, and the
// epochs of a file one by one. Keeps the first and last and their count.
class ObservationTally {
public:
    // Returns why not when the epoch comes before the one before it.
    std::optional<SpanRefusal> Add(const scales::ScaleTime& time, std::int64_t line);

    std::int64_t Epochs() const { return epochs_; }
    const scales::ScaleTime& First() const { return first_; }
    const scales::ScaleTime& Last() const { return last_; }
    std::int64_t FirstLine() const { return firstLine_; }
    std::int64_t LastLine() const { return lastLine_; }

private:
    std::int64_t epochs_ = 0;
    scales::ScaleTime first_{};
    scales::ScaleTime last_{};
    std::int64_t firstLine_ = 0;
    std::int64_t lastLine_ = 0;
};

}  // namespace orbivane::formats
