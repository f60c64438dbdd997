#include "formats/Columns.h"
#include "formats/SpanParts.h"
#include "formats/TimeSystems.h"

namespace orbivane::formats {
namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;

// SP3-c (Hilla 2010) and SP3-d (Hilla 2016):
// - line 1: the first epoch, year in columns 4-7, month 9-10, day 12-13,
//   hour 15-16, minute 18-19, second 21-31; the number of epochs in 33-39;
// - line 2 ("##"): the epoch interval in seconds, columns 25-38;
// - line 3 ("+"): the number of satellites, columns 4-6 (SP3-c: 5-6);
// - the first "%c" line: the time system in columns 10-12 ("ccc" in a
//   file that leaves it unsaid, taken as GPS time);
// - each epoch: "*  " and the same date and time columns as line 1;
// - the last line: "EOF".
struct Sp3Columns {
    std::size_t Year = 4, Month = 9, Day = 12, Hour = 15, Minute = 18, Second = 21;
};
constexpr Sp3Columns Columns{};
constexpr std::size_t SecondWidth = 11;
constexpr std::size_t EpochsColumn = 33;
constexpr std::size_t EpochsWidth = 7;
constexpr std::size_t IntervalColumn = 25;
constexpr std::size_t IntervalWidth = 14;
constexpr std::size_t SatellitesColumn = 4;
constexpr std::size_t SatellitesWidth = 3;
constexpr std::size_t TimeSystemColumn = 10;

std::optional<scales::ScaleTime> Sp3Time(std::string_view line) {
    const auto year = WholeNumber(Field(line, Columns.Year, 4));
    const auto month = WholeNumber(Field(line, Columns.Month, 2));
    const auto day = WholeNumber(Field(line, Columns.Day, 2));
    const auto hour = WholeNumber(Field(line, Columns.Hour, 2));
    const auto minute = WholeNumber(Field(line, Columns.Minute, 2));
    const auto second = SecondsField(Field(line, Columns.Second, SecondWidth));
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return CalendarTime(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace

// Only the "*" lines are read; the position and velocity lines are passed
// over by their first character.
SpanResult ReadOrbitSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list) {
    std::optional<std::int64_t> headerEpochs;
    std::optional<std::int64_t> interval;
    std::optional<std::int64_t> satellites;
    std::string timeSystem;
    bool ended = false;
    std::int64_t epochs = 0;
    scales::ScaleTime first{};
    scales::ScaleTime last{};
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    while (const auto line = stream.NextLine()) {
        const std::int64_t number = stream.LineNumber();
        if (ended && !Trimmed(*line).empty()) {
            return SpanRefusal{"há linhas depois da linha EOF", number};
        }
        if (line->starts_with("* ")) {
            const auto time = Sp3Time(*line);
            if (!time) {
                return SpanRefusal{"a linha de época não traz uma data que exista", number};
            }
            if (epochs > 0 && Earlier(*time, last)) {
                return SpanRefusal{"a época " + TimeText(*time) + " vem depois da época " + TimeText(last) +
                                       " (linha " + std::to_string(lastLine) + "): fora de ordem",
                                   number};
            }
            if (epochs++ == 0) {
                first = *time;
                firstLine = number;
            }
            last = *time;
            lastLine = number;
        } else if (line->starts_with("EOF")) {
            ended = true;
        } else if (line->starts_with("##")) {
            if (const auto seconds = SecondsField(Field(*line, IntervalColumn, IntervalWidth))) {
                interval = seconds->Whole * NanosecondsPerSecond + seconds->Nanoseconds;
            }
        } else if (number == 1) {
            headerEpochs = WholeNumber(Field(*line, EpochsColumn, EpochsWidth));
        } else if (line->starts_with("+ ") && !satellites) {
            satellites = WholeNumber(Field(*line, SatellitesColumn, SatellitesWidth));
        } else if (line->starts_with("%c") && timeSystem.empty()) {
            timeSystem = std::string(Trimmed(Field(*line, TimeSystemColumn, 3)));
        }
    }
    if (stream.Failure()) {
        return EndedRefusal(stream, 0, "");
    }
    if (!ended) {
        return EndedRefusal(stream, stream.LineNumber(), "a linha EOF");
    }
    if (epochs == 0) {
        return SpanRefusal{"o arquivo não tem nenhuma época", 0};
    }
    const auto scale = TimeSystemScale(timeSystem == "ccc" ? "GPS" : timeSystem, TimeSystemUse::Sp3);
    if (!scale) {
        return SpanRefusal{"a escala de tempo \"" + timeSystem + "\" da linha %c não é uma das lidas", 0};
    }
    auto firstEpoch = SpanEpochOf(*scale, first, list, firstLine);
    if (auto* refusal = std::get_if<SpanRefusal>(&firstEpoch)) {
        return *refusal;
    }
    auto lastEpoch = SpanEpochOf(*scale, last, list, lastLine);
    if (auto* refusal = std::get_if<SpanRefusal>(&lastEpoch)) {
        return *refusal;
    }
    FileSpan span{FileKind::Orbit,
                  head.Version,
                  {},
                  *scale,
                  std::get<SpanEpoch>(firstEpoch),
                  std::get<SpanEpoch>(lastEpoch),
                  epochs,
                  interval,
                  std::nullopt,
                  satellites,
                  {}};
    if (headerEpochs && *headerEpochs != epochs) {
        span.Notes.push_back("a primeira linha diz " + std::to_string(*headerEpochs) + " épocas, mas o arquivo traz " +
                             std::to_string(epochs));
    }
    return span;
}

}  // namespace orbivane::formats
