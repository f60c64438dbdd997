#include "formats/Columns.h"
#include "formats/EpochLine.h"
#include "formats/SpanParts.h"

#include <array>
#include <tuple>

namespace orbivane::formats {
namespace {

struct NavigationSystem {
    char Letter;                                   // the satellite system letter of RINEX 3 and 4
    char Rinex2Type;                               // RINEX 2's file type letter for it, blank when none
    std::optional<scales::TimeScale> Rinex2Scale;  // of a RINEX 2 record's epoch (RINEX 3's: EpochLine.cpp)
    std::int64_t ContinuationLines;                // the fewest after a record's first line
};

// Each constellation's "BROADCAST ORBIT" lines after a record's first, and
// the time of a RINEX 2 record's epoch (Toc), which RINEX 2 leaves to the
// file's type: RINEX 2.11 Tables A4 (GPS, GPS time, 7 lines), A11
// (GLONASS, UTC, 3 lines), A16 (GEO/SBAS, GPS time, 3 lines); RINEX 2.12
// 'L' (Galileo, GAL, 7 lines); RINEX 3.04 Tables A6-A18: GPS, Galileo,
// BeiDou, QZSS, IRNSS 7 lines, GLONASS and SBAS 3 lines. RINEX 3.05 and 4
// give GLONASS a fourth line, RINEX 4's newer messages more lines, so
// these are the fewest.
constexpr std::array<NavigationSystem, 7> Systems{{
    {'G', 'N', scales::TimeScale::Gps, 7},
    {'R', 'G', scales::TimeScale::Utc, 3},
    {'E', 'L', scales::TimeScale::Galileo, 7},
    {'C', ' ', std::nullopt, 7},
    {'J', ' ', std::nullopt, 7},
    {'S', 'H', scales::TimeScale::Gps, 3},
    {'I', ' ', std::nullopt, 7},
}};

const NavigationSystem* SystemOf(char letter, bool rinex2) {
    for (const NavigationSystem& system : Systems) {
        if ((rinex2 ? system.Rinex2Type : system.Letter) == letter && letter != ' ') {
            return &system;
        }
    }
    return nullptr;
}

bool Before(const gps::Instant& first, const gps::Instant& second) {
    return std::tie(first.Seconds, first.Nanoseconds) < std::tie(second.Seconds, second.Nanoseconds);
}

// The records read: the earliest and latest in GPS time, as records come
// grouped by satellite rather than in time order.
struct RecordTally {
    std::int64_t Records = 0;
    SpanEpoch First{};
    SpanEpoch Last{};
    std::optional<scales::TimeScale> Scale;
    bool Mixed = false;

    void Add(const SpanEpoch& epoch, scales::TimeScale scale) {
        if (Records == 0 || Before(epoch.Gps, First.Gps)) {
            First = epoch;
        }
        if (Records == 0 || Before(Last.Gps, epoch.Gps)) {
            Last = epoch;
        }
        Mixed = Mixed || (Scale && *Scale != scale);
        Scale = scale;
        ++Records;
    }
};

// In GPS time when the records' scales differ.
SpanEpoch InGpsTime(const SpanEpoch& epoch) {
    return {*scales::ScaleTimeOf(scales::TimeScale::Gps, epoch.Gps, nullptr), epoch.Gps};
}

}  // namespace

// A record's first line is told from its continuation lines by its first
// columns: a satellite (RINEX 3 and 4: its system letter; RINEX 2: its
// number in columns 1-2) where the continuation lines leave 3 or 4
// blanks. RINEX 4's "> EPH", "> STO", "> EOP" and "> ION" lines open a
// record; only an EPH record's first line starts with a satellite.
SpanResult ReadNavigationSpan(DecompressedStream& stream, const ContentHead& head, const utc::LeapSecondList* list) {
    const char major = head.Version.empty() ? ' ' : head.Version.front();
    if (major != '2' && major != '3' && major != '4') {
        return SpanRefusal{"a versão " + head.Version + " do RINEX de navegação não é lida (só 2, 3 e 4)", 1};
    }
    const bool rinex2 = major == '2';
    const NavigationSystem* fileSystem = rinex2 ? SystemOf(head.Type, true) : nullptr;
    if (rinex2 && fileSystem == nullptr) {
        return SpanRefusal{"o tipo '" + std::string(1, head.Type) + "' do RINEX 2 de navegação não é lido", 1};
    }
    bool inHeader = true;
    RecordTally tally;
    const NavigationSystem* open = nullptr;  // the record being read
    std::int64_t openLine = 0;
    std::int64_t continuation = 0;
    const auto closeRecord = [&]() -> std::optional<SpanRefusal> {
        if (open != nullptr && continuation < open->ContinuationLines) {
            return SpanRefusal{"o registro da linha " + std::to_string(openLine) + " tem " +
                                   std::to_string(continuation) + " linhas de continuação, e não as " +
                                   std::to_string(open->ContinuationLines) + " do seu sistema: está cortado",
                               openLine};
        }
        open = nullptr;
        return std::nullopt;
    };
    while (const auto line = stream.NextLine()) {
        const std::int64_t number = stream.LineNumber();
        if (inHeader) {
            inHeader = !HasLabel(*line, "END OF HEADER");
            continue;
        }
        const bool first = rinex2 ? !Trimmed(Field(*line, 1, 3)).empty()
                                  : !line->empty() && line->front() != ' ' && line->front() != '>';
        if (!first && !line->starts_with('>')) {
            continuation += open != nullptr ? 1 : 0;
            continue;
        }
        if (auto refusal = closeRecord()) {
            return *refusal;
        }
        if (!first) {
            continue;
        }
        const NavigationSystem* system = rinex2 ? fileSystem : SystemOf(line->front(), false);
        const auto read = ReadEpochLine(*line);
        const auto* record = std::get_if<LineEpoch>(&read);
        const std::optional<scales::TimeScale> scale = record == nullptr || system == nullptr ? std::nullopt
                                                       : rinex2                               ? system->Rinex2Scale
                                                                                              : record->Scale;
        if (!scale || record->Kind != (rinex2 ? EpochLineKind::Rinex2Navigation : EpochLineKind::Rinex3Navigation)) {
            return SpanRefusal{"a linha não é o começo de um registro de navegação" +
                                   (record == nullptr ? ": " + std::get<NotAnEpoch>(read).Why : std::string()),
                               number};
        }
        open = system;
        openLine = number;
        continuation = 0;
        auto epoch = SpanEpochOf(*scale, record->Time, list, number);
        if (auto* refusal = std::get_if<SpanRefusal>(&epoch)) {
            return *refusal;
        }
        tally.Add(std::get<SpanEpoch>(epoch), *scale);
    }
    if (stream.Failure()) {
        return EndedRefusal(stream, 0, "");
    }
    if (inHeader) {
        return EndedRefusal(stream, 0, "END OF HEADER");
    }
    if (auto refusal = closeRecord()) {
        return *refusal;
    }
    if (tally.Records == 0) {
        return SpanRefusal{"o arquivo não tem nenhum registro de navegação que se leia", 0};
    }
    FileSpan span{FileKind::Navigation,
                  head.Version,
                  {},
                  tally.Mixed ? scales::TimeScale::Gps : *tally.Scale,
                  tally.Mixed ? InGpsTime(tally.First) : tally.First,
                  tally.Mixed ? InGpsTime(tally.Last) : tally.Last,
                  tally.Records,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {}};
    return span;
}

}  // namespace orbivane::formats
