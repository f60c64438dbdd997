#include "formats/Columns.h"
#include "formats/ObservationHeader.h"
#include "formats/SpanParts.h"

#include <array>

namespace orbivane::formats {
namespace {

struct CompactVersion {
    std::string_view Version;
    std::string_view RinexMajors;  // the RINEX versions that it compacts
    EpochLayout Layout;
    char Whole;  // the first character of an epoch line written whole
};

// Compact RINEX (Hatanaka 2008, "A Compression Format and Tools for GNSS
// Observation Data", Bulletin of the Geographical Survey Institute 55;
// Hatanaka, GPS Solutions 12; the compact RINEX format notes of RNXCMP):
// - 1.0 compacts RINEX 2: an epoch line written whole starts with '&' in
//   place of RINEX 2's leading blank, and holds the whole satellite list
//   on one line;
// - 3.0 compacts RINEX 3 (and 4): an epoch line written whole starts with
//   '>' as in RINEX 3.
// Every other epoch line gives only the characters that changed from the
// epoch line before: a blank for one unchanged, '&' for one that became a
// blank. After an epoch line of observations come the receiver clock
// offset's line and one line per satellite; after an event's (flags 2-5),
// its special records as they are.
constexpr std::array<CompactVersion, 2> CompactVersions{{
    {"1.0", "2", EpochLayout::Rinex2, '&'},
    {"3.0", "34", EpochLayout::Rinex3, '>'},
}};

constexpr char BecameBlank = '&';
constexpr std::int64_t ClockOffsetLines = 1;

// Takes the epoch line before (whole) and the next line as the file gives
// it. Rewrites the first into the next epoch line, whole.
void ApplyChanges(std::string& epochLine, std::string_view changes) {
    if (changes.size() > epochLine.size()) {
        epochLine.resize(changes.size(), ' ');
    }
    for (std::size_t index = 0; index < changes.size(); ++index) {
        if (changes[index] == BecameBlank) {
            epochLine[index] = ' ';
        } else if (changes[index] != ' ') {
            epochLine[index] = changes[index];
        }
    }
}

}  // namespace

SpanResult ReadCompactObservationSpan(DecompressedStream& stream, const ContentHead& head,
                                      const utc::LeapSecondList* list) {
    const CompactVersion* compact = nullptr;
    for (const CompactVersion& version : CompactVersions) {
        if (version.Version == head.Version) {
            compact = &version;
        }
    }
    if (compact == nullptr) {
        return SpanRefusal{"a versão " + head.Version + " do compact RINEX (Hatanaka) não é lida (só 1.0 e 3.0)", 1};
    }
    const auto program = stream.NextLine();
    if (!program || !HasLabel(*program, "CRINEX PROG / DATE")) {
        return program ? SpanRefusal{"falta a linha CRINEX PROG / DATE do compact RINEX", stream.LineNumber()}
                       : EndedRefusal(stream, 0, "o cabeçalho");
    }
    const auto rinexLine = stream.NextLine();
    if (!rinexLine) {
        return EndedRefusal(stream, 0, "o cabeçalho");
    }
    const ContentHead rinex = RecogniseContent(*rinexLine);
    if (rinex.Kind != Content::Observation || rinex.Version.empty() ||
        compact->RinexMajors.find(rinex.Version.front()) == std::string_view::npos) {
        return SpanRefusal{"o compact RINEX " + head.Version + " não traz um cabeçalho RINEX de observação da versão " +
                               "que ele compacta",
                           stream.LineNumber()};
    }
    auto read = ReadObservationHeader(stream, rinex.System);
    if (auto* refusal = std::get_if<SpanRefusal>(&read)) {
        return *refusal;
    }
    ObservationHeader& header = std::get<ObservationHeader>(read);
    ObservationTally tally;
    std::string epochLine;
    while (const auto line = stream.NextLine()) {
        const std::int64_t number = stream.LineNumber();
        if (!line->empty() && line->front() == compact->Whole) {
            epochLine.assign(*line);
            if (compact->Layout == EpochLayout::Rinex2) {
                epochLine.front() = ' ';
            }
        } else if (epochLine.empty()) {
            return SpanRefusal{"a primeira época do compact RINEX não está escrita inteira (começa por '" +
                                   std::string(1, compact->Whole) + "')",
                               number};
        } else {
            ApplyChanges(epochLine, *line);
        }
        const auto epoch = ReadObservationEpoch(epochLine, compact->Layout);
        if (!epoch) {
            return SpanRefusal{"a linha não dá uma época que o leitor de compact RINEX entenda: \"" + epochLine + "\"",
                               number};
        }
        if (epoch->Flag > LastObservationFlag && epoch->Flag <= LastEventFlag) {
            if (auto refusal = SkipEventRecords(stream, header, epoch->Count, number)) {
                return *refusal;
            }
            continue;
        }
        if (!SkipLines(stream, ClockOffsetLines + epoch->Count)) {
            return EndedRefusal(stream, number, EpochEnd(number));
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
    auto span = ObservationSpanOf(header, tally, rinex.Version, list);
    if (auto* whole = std::get_if<FileSpan>(&span)) {
        whole->Compression = "hatanaka " + head.Version;
    }
    return span;
}

}  // namespace orbivane::formats
