#include "formats/Columns.h"
#include "formats/SpanParts.h"
#include "formats/TimeSystems.h"

#include <algorithm>
#include <array>

namespace orbivane::formats {
namespace {

// The data records of RINEX clock 2.00-3.04 (rinex_clock302.txt, section
// 4; RINEX clock 3.04 Table A8): AR and AS (receiver and satellite clocks),
// CR (calibration), DR (discontinuity), MS (monitor); each record's type,
// its receiver or satellite name (4 characters up to 3.02, 9 from 3.04),
// then the epoch "yyyy mm dd hh mm ss.ssssss". Read field by field, the
// name's width does not matter. Lines after a record's first carry only
// values and start with blanks.
constexpr std::array<std::string_view, 5> RecordTypes{"AR", "AS", "CR", "DR", "MS"};
constexpr std::size_t TimeSystemColumn = 4;
constexpr std::size_t SatellitesWidth = 6;

bool IsRecord(std::string_view line) {
    for (const std::string_view type : RecordTypes) {
        if (line.starts_with(type) && line.size() > type.size() && line[type.size()] == ' ') {
            return true;
        }
    }
    return false;
}

std::optional<scales::ScaleTime> RecordTime(std::string_view line) {
    std::array<std::string_view, 8> words{};
    std::size_t count = 0;
    std::size_t position = 0;
    while (count < words.size()) {
        const auto start = line.find_first_not_of(' ', position);
        if (start == std::string_view::npos) {
            return std::nullopt;
        }
        position = std::min(line.find(' ', start), line.size());
        words[count++] = line.substr(start, position - start);
    }
    const auto year = WholeNumber(words[2]);
    const auto month = WholeNumber(words[3]);
    const auto day = WholeNumber(words[4]);
    const auto hour = WholeNumber(words[5]);
    const auto minute = WholeNumber(words[6]);
    const auto second = SecondsField(words[7]);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return CalendarTime(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace

// A clock file lists its records epoch by epoch as the IGS writes it, but
// the format does not require an order: the span is the earliest and the
// latest record, and the epochs are counted each time the epoch changes.
SpanResult ReadClockSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list) {
    bool inHeader = true;
    std::string timeSystem = "GPS";
    std::optional<std::int64_t> satellites;
    std::int64_t epochs = 0;
    scales::ScaleTime first{};
    scales::ScaleTime last{};
    scales::ScaleTime previous{};
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    while (const auto line = stream.NextLine()) {
        const std::int64_t number = stream.LineNumber();
        if (inHeader) {
            if (HasLabel(*line, "END OF HEADER")) {
                inHeader = false;
            } else if (HasLabel(*line, "TIME SYSTEM ID")) {
                const std::string_view code = Trimmed(Field(*line, TimeSystemColumn, 3));
                timeSystem = code.empty() ? timeSystem : std::string(code);
            } else if (HasLabel(*line, "# OF SOLN SATS")) {
                satellites = WholeNumber(Field(*line, 1, SatellitesWidth));
            }
            continue;
        }
        if (!IsRecord(*line)) {
            continue;
        }
        const auto time = RecordTime(*line);
        if (!time) {
            return SpanRefusal{"o registro de relógio não traz uma data que exista", number};
        }
        if (epochs == 0 || !SameTime(*time, previous)) {
            if (epochs == 0 || Earlier(*time, first)) {
                first = *time;
                firstLine = number;
            }
            if (epochs == 0 || Earlier(last, *time)) {
                last = *time;
                lastLine = number;
            }
            previous = *time;
            ++epochs;
        }
    }
    if (stream.Failure()) {
        return EndedRefusal(stream, 0, "");
    }
    if (inHeader) {
        return EndedRefusal(stream, 0, "END OF HEADER");
    }
    if (epochs == 0) {
        return SpanRefusal{"o arquivo não tem nenhum registro de relógio", 0};
    }
    const auto scale = TimeSystemScale(timeSystem, TimeSystemUse::Rinex);
    if (!scale) {
        return SpanRefusal{"a escala de tempo " + timeSystem + " do cabeçalho (TIME SYSTEM ID) não é uma das lidas", 0};
    }
    auto firstEpoch = SpanEpochOf(*scale, first, list, firstLine);
    if (auto* refusal = std::get_if<SpanRefusal>(&firstEpoch)) {
        return *refusal;
    }
    auto lastEpoch = SpanEpochOf(*scale, last, list, lastLine);
    if (auto* refusal = std::get_if<SpanRefusal>(&lastEpoch)) {
        return *refusal;
    }
    return FileSpan{FileKind::Clock,
                    head.Version,
                    {},
                    *scale,
                    std::get<SpanEpoch>(firstEpoch),
                    std::get<SpanEpoch>(lastEpoch),
                    epochs,
                    std::nullopt,
                    std::nullopt,
                    satellites,
                    {}};
}

}  // namespace orbivane::formats
