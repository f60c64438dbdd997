#include "formats/ObservationHeader.h"

#include "formats/Columns.h"
#include "formats/SpanParts.h"
#include "formats/TimeSystems.h"

#include <array>

namespace orbivane::formats {
namespace {

struct DefaultTimeSystem {
    char System;
    std::string_view Code;
};

// When TIME OF FIRST OBS leaves its time system blank, the default of the
// file's satellite system (RINEX 2.11 Table A1, RINEX 3.04 Table A2): GPS
// for GPS, mixed and SBAS files, GLO for GLONASS, GAL for Galileo, QZS for
// QZSS, BDT for BeiDou, IRN for IRNSS. TimeSystems.cpp gives each code's
// scale.
constexpr std::array<DefaultTimeSystem, 9> DefaultTimeSystems{{
    {'G', "GPS"},
    {' ', "GPS"},
    {'M', "GPS"},
    {'S', "GPS"},
    {'R', "GLO"},
    {'E', "GAL"},
    {'J', "QZS"},
    {'C', "BDT"},
    {'I', "IRN"},
}};

constexpr std::size_t TimeSystemColumn = 49;
constexpr std::size_t TimeFieldWidth = 6;
constexpr std::size_t SecondsColumn = 31;
constexpr std::size_t SecondsWidth = 13;
constexpr std::size_t HeaderFieldsWidth = 60;
constexpr std::size_t IntervalWidth = 10;
constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;

// "TIME OF FIRST OBS" and "TIME OF LAST OBS": 5I6,F13.7,5X,A3.
std::optional<scales::ScaleTime> HeaderTime(std::string_view line) {
    std::array<std::int64_t, 5> fields{};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const auto value = WholeNumber(Field(line, 1 + index * TimeFieldWidth, TimeFieldWidth));
        if (!value) {
            return std::nullopt;
        }
        fields[index] = *value;
    }
    const auto seconds = SecondsField(Field(line, SecondsColumn, SecondsWidth));
    if (!seconds) {
        return std::nullopt;
    }
    return CalendarTime(fields[0], fields[1], fields[2], fields[3], fields[4], *seconds);
}

}  // namespace

void TakeHeaderLine(ObservationHeader& header, std::string_view line) {
    if (HasLabel(line, "MARKER NAME")) {
        header.Marker = std::string(Trimmed(Field(line, 1, HeaderFieldsWidth)));
    } else if (HasLabel(line, "INTERVAL")) {
        if (const auto seconds = SecondsField(Field(line, 1, IntervalWidth))) {
            header.IntervalNanoseconds = seconds->Whole * NanosecondsPerSecond + seconds->Nanoseconds;
        }
    } else if (HasLabel(line, "# OF SATELLITES")) {
        header.Satellites = WholeNumber(Field(line, 1, TimeFieldWidth));
    } else if (HasLabel(line, "TIME OF FIRST OBS")) {
        header.FirstObservation = HeaderTime(line);
        header.TimeSystem = std::string(Trimmed(Field(line, TimeSystemColumn, 3)));
    } else if (HasLabel(line, "TIME OF LAST OBS")) {
        header.LastObservation = HeaderTime(line);
    } else if (HasLabel(line, "# / TYPES OF OBSERV")) {
        // A continuation line leaves the count blank.
        if (const auto count = WholeNumber(Field(line, 1, TimeFieldWidth))) {
            header.Rinex2ObservationTypes = *count;
        }
    }
}

std::variant<ObservationHeader, SpanRefusal> ReadObservationHeader(DecompressedStream& stream, char system) {
    ObservationHeader header;
    header.System = system;
    while (const auto line = stream.NextLine()) {
        if (HasLabel(*line, "END OF HEADER")) {
            return header;
        }
        TakeHeaderLine(header, *line);
        if ((HasLabel(*line, "TIME OF FIRST OBS") && !header.FirstObservation) ||
            (HasLabel(*line, "TIME OF LAST OBS") && !header.LastObservation)) {
            return SpanRefusal{"o cabeçalho traz uma data que não existe", stream.LineNumber()};
        }
    }
    return EndedRefusal(stream, 0, "END OF HEADER");
}

std::optional<SpanRefusal> SkipEventRecords(DecompressedStream& stream, ObservationHeader& header, std::int64_t count,
                                            std::int64_t epochLine) {
    for (std::int64_t record = 0; record < count; ++record) {
        const auto line = stream.NextLine();
        if (!line) {
            return EndedRefusal(stream, epochLine, EpochEnd(epochLine));
        }
        TakeHeaderLine(header, *line);
    }
    return std::nullopt;
}

std::string EpochEnd(std::int64_t epochLine) {
    return "o fim da época da linha " + std::to_string(epochLine);
}

std::variant<scales::TimeScale, SpanRefusal> ObservationScale(const ObservationHeader& header) {
    std::string_view code = header.TimeSystem;
    for (const DefaultTimeSystem& fallback : DefaultTimeSystems) {
        if (code.empty() && fallback.System == header.System) {
            code = fallback.Code;
        }
    }
    if (const auto scale = TimeSystemScale(code, TimeSystemUse::Rinex)) {
        return *scale;
    }
    return SpanRefusal{code.empty() ? "o cabeçalho não diz a escala de tempo (TIME OF FIRST OBS) do sistema '" +
                                          std::string(1, header.System) + "'"
                                    : "a escala de tempo " + std::string(code) + " do cabeçalho não é uma das lidas",
                       0};
}

}  // namespace orbivane::formats
