/*
 * Cuts an observation epoch line at fixed columns into time, flag and count, then gathers the
 * times into a first, a last and a number of epochs. A reader passes each whole line to the parser
 * and hands the tally only the times it accepts as observations.
 */
#include "formats/ObservationEpoch.h"

#include "formats/Columns.h"
#include "formats/SpanParts.h"

#include <array>

namespace orbivane::formats {
namespace {

// First counts from 1: after RINEX 2's one leading blank the year is {2, 2}, columns 2 and 3.
struct Column {
    std::size_t First;
    std::size_t Width;
};

struct EpochColumns {
    Column Year, Month, Day, Hour, Minute, Second, Flag, Count;
    bool TwoDigitYear;
};

// RINEX 2.11 Table A2: 1X,I2.2,4(1X,I2),F11.7,2X,I1,I3; RINEX 3.04 Table
// A3 (and RINEX 4.00): A1,1X,I4,4(1X,I2.2),F11.7,2X,I1,I3.
constexpr std::array<EpochColumns, 2> Layouts{{
    {{2, 2}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {16, 11}, {29, 1}, {30, 3}, true},
    {{3, 4}, {8, 2}, {11, 2}, {14, 2}, {17, 2}, {19, 11}, {32, 1}, {33, 3}, false},
}};

std::string_view FieldAt(std::string_view line, const Column& column) {
    return Field(line, column.First, column.Width);
}

}  // namespace

std::optional<ObservationEpoch> ReadObservationEpoch(std::string_view line, EpochLayout layout) {
    // The enumerator's value is the index, so the rows of Layouts must keep the order of
    // EpochLayout.
    const EpochColumns& columns = Layouts[static_cast<std::size_t>(layout)];
    const auto flag = WholeNumber(FieldAt(line, columns.Flag));
    const auto count = WholeNumber(FieldAt(line, columns.Count));
    // The count is required even for an event, as the caller skips that many lines to reach the
    // next epoch line.
    if (!flag || *flag < 0 || *flag > CycleSlipFlag || !count || *count < 0) {
        return std::nullopt;
    }
    ObservationEpoch epoch{std::nullopt, *flag, *count};
    const auto year = WholeNumber(FieldAt(line, columns.Year));
    const auto month = WholeNumber(FieldAt(line, columns.Month));
    const auto day = WholeNumber(FieldAt(line, columns.Day));
    const auto hour = WholeNumber(FieldAt(line, columns.Hour));
    const auto minute = WholeNumber(FieldAt(line, columns.Minute));
    const auto second = SecondsField(FieldAt(line, columns.Second));
    if (year && month && day && hour && minute && second) {
        epoch.Time =
            CalendarTime(columns.TwoDigitYear ? FullYear(*year) : *year, *month, *day, *hour, *minute, *second);
    }
    // Only the event flags between these two may lack a time; callers dereference Time for
    // observation flags without checking it.
    if (!epoch.Time && (epoch.Flag <= LastObservationFlag || epoch.Flag == CycleSlipFlag)) {
        return std::nullopt;
    }
    return epoch;
}

std::optional<SpanRefusal> ObservationTally::Add(const scales::ScaleTime& time, std::int64_t line) {
    // Accepted epochs are in order, so comparing with the last one is enough. A refused epoch
    // leaves the tally unchanged.
    if (epochs_ > 0 && Earlier(time, last_)) {
        return SpanRefusal{"a época " + TimeText(time) + " vem depois da época " + TimeText(last_) + " (linha " +
                               std::to_string(lastLine_) + "): fora de ordem",
                           line};
    }
    if (epochs_ == 0) {
        first_ = time;
        firstLine_ = line;
    }
    last_ = time;
    lastLine_ = line;
    ++epochs_;
    return std::nullopt;
}

}  // namespace orbivane::formats
