#include "formats/Columns.h"
#include "formats/ObservationHeader.h"
#include "formats/SpanParts.h"

namespace orbivane::formats {
namespace {

// RINEX 2.11 Table A2: an epoch line holds 12 satellites, the rest go to
// continuation lines; a satellite's values go 5 to a line (5(F14.3,I1,I1),
// 80 columns).
constexpr std::int64_t SatellitesPerEpochLine = 12;
constexpr std::int64_t ValuesPerLine = 5;

std::string HeaderNote(std::string_view label, const scales::ScaleTime& header, std::string_view which,
                       const scales::ScaleTime& read) {
    return "o cabeçalho diz " + std::string(label) + " " + TimeText(header) + ", mas a " + std::string(which) +
           " época do arquivo é " + TimeText(read);
}

// The lines after an epoch line, all passed over unread: the satellite
// list's continuation lines and the values (RINEX 2), one line per
// satellite (RINEX 3 and 4), the special records of an event (flags 2-5;
// those of flag 4 are header lines, which may change the types).
std::optional<SpanRefusal> SkipRecord(DecompressedStream& stream, ObservationHeader& header,
                                      const ObservationEpoch& epoch, EpochLayout layout, std::int64_t epochLine) {
    if (epoch.Flag > LastObservationFlag && epoch.Flag <= LastEventFlag) {
        return SkipEventRecords(stream, header, epoch.Count, epochLine);
    }
    const std::string waited = EpochEnd(epochLine);
    if (layout == EpochLayout::Rinex2) {
        if (header.Rinex2ObservationTypes <= 0) {
            return SpanRefusal{"o cabeçalho não diz quantos valores traz cada satélite (# / TYPES OF OBSERV)",
                               epochLine};
        }
        const std::int64_t continuation = epoch.Count > 0 ? (epoch.Count - 1) / SatellitesPerEpochLine : 0;
        const std::int64_t perSatellite = (header.Rinex2ObservationTypes + ValuesPerLine - 1) / ValuesPerLine;
        if (!SkipLines(stream, continuation + epoch.Count * perSatellite)) {
            return EndedRefusal(stream, epochLine, waited);
        }
        return std::nullopt;
    }
    for (std::int64_t satellite = 0; satellite < epoch.Count; ++satellite) {
        const auto line = stream.NextLine();
        if (!line) {
            return EndedRefusal(stream, epochLine, waited);
        }
        if (line->starts_with('>')) {
            return SpanRefusal{"a época da linha " + std::to_string(epochLine) + " anuncia " +
                                   std::to_string(epoch.Count) + " satélites e traz " + std::to_string(satellite),
                               stream.LineNumber()};
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<FileSpan, SpanRefusal> ObservationSpanOf(const ObservationHeader& header, const ObservationTally& tally,
                                                      const std::string& version, const utc::LeapSecondList* list) {
    if (tally.Epochs() == 0) {
        return SpanRefusal{"o arquivo não tem nenhuma época de observação", 0};
    }
    const auto scale = ObservationScale(header);
    if (const auto* refusal = std::get_if<SpanRefusal>(&scale)) {
        return *refusal;
    }
    const scales::TimeScale timeScale = std::get<scales::TimeScale>(scale);
    auto first = SpanEpochOf(timeScale, tally.First(), list, tally.FirstLine());
    if (const auto* refusal = std::get_if<SpanRefusal>(&first)) {
        return *refusal;
    }
    auto last = SpanEpochOf(timeScale, tally.Last(), list, tally.LastLine());
    if (const auto* refusal = std::get_if<SpanRefusal>(&last)) {
        return *refusal;
    }
    FileSpan span{FileKind::Observation,
                  version,
                  {},
                  timeScale,
                  std::get<SpanEpoch>(first),
                  std::get<SpanEpoch>(last),
                  tally.Epochs(),
                  header.IntervalNanoseconds,
                  header.Marker,
                  header.Satellites,
                  {}};
    if (header.FirstObservation && !SameTime(*header.FirstObservation, tally.First())) {
        span.Notes.push_back(HeaderNote("TIME OF FIRST OBS", *header.FirstObservation, "primeira", tally.First()));
    }
    if (header.LastObservation && !SameTime(*header.LastObservation, tally.Last())) {
        span.Notes.push_back(HeaderNote("TIME OF LAST OBS", *header.LastObservation, "última", tally.Last()));
    }
    return span;
}

// The epoch lines are found by their place (RINEX 2: the line after a
// record's last; RINEX 3 and 4: the ">" lines) and every other line is
// counted and passed over unread, so that a file goes at the speed of its
// decompression.
SpanResult ReadObservationSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list) {
    const char major = head.Version.empty() ? ' ' : head.Version.front();
    if (major != '2' && major != '3' && major != '4') {
        return SpanRefusal{"a versão " + head.Version + " do RINEX de observação não é lida (só 2, 3 e 4)", 1};
    }
    const EpochLayout layout = major == '2' ? EpochLayout::Rinex2 : EpochLayout::Rinex3;
    auto read = ReadObservationHeader(stream, head.System);
    if (auto* refusal = std::get_if<SpanRefusal>(&read)) {
        return *refusal;
    }
    ObservationHeader& header = std::get<ObservationHeader>(read);
    ObservationTally tally;
    while (const auto line = stream.NextLine()) {
        const std::int64_t number = stream.LineNumber();
        if (Trimmed(*line).empty()) {
            continue;
        }
        const auto epoch = (layout == EpochLayout::Rinex2 || line->starts_with('>'))
                               ? ReadObservationEpoch(*line, layout)
                               : std::nullopt;
        if (!epoch) {
            return SpanRefusal{"a linha não é a linha de época que devia vir aqui", number};
        }
        if (auto refusal = SkipRecord(stream, header, *epoch, layout, number)) {
            return *refusal;
        }
        if (epoch->Flag <= LastObservationFlag) {
            if (auto refusal = tally.Add(*epoch->Time, number)) {
                return *refusal;
            }
        }
    }
    if (stream.Failure()) {
        return EndedRefusal(stream, 0, "");
    }
    return ObservationSpanOf(header, tally, head.Version, list);
}

}  // namespace orbivane::formats
