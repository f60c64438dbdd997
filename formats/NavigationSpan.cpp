#include "formats/Columns.h"
#include "formats/SpanParts.h"

#include <array>

namespace orbivane::formats {
namespace {

struct NavigationSystem {
    char Letter;                             // the satellite system letter of RINEX 3 and 4
    char Rinex2Type;                         // RINEX 2's file type letter for it, blank when none
    std::optional<scales::TimeScale> Scale;  // of its records' epochs; nothing: not read (IRNSS)
    std::int64_t ContinuationLines;          // the fewest after a record's first line
};

// Each constellation's records: the time of their epoch (Toc) and their
// "BROADCAST ORBIT" lines after the first. RINEX 2.11 Tables A4 (GPS, GPS
// time, 7 lines), A11 (GLONASS, UTC, 3 lines), A16 (GEO/SBAS, GPS time, 3
// lines); RINEX 3.04 Tables A6-A18: GPS, Galileo (GAL), BeiDou (BDT), QZSS
// (QZS), IRNSS 7 lines, GLONASS (UTC) and SBAS (GPS) 3 lines; RINEX 3.05
// and 4 give GLONASS a fourth line, RINEX 4's newer messages more lines,
// so these are the fewest. RINEX 2.12 used 'L' for Galileo.
constexpr std::array<NavigationSystem, 7> Systems{{
    {'G', 'N', scales::TimeScale::Gps, 7},
    {'R', 'G', scales::TimeScale::Utc, 3},
    {'E', 'L', scales::TimeScale::Galileo, 7},
    {'C', ' ', scales::TimeScale::BeiDou, 7},
    {'J', ' ', scales::TimeScale::Qzss, 7},
    {'S', 'H', scales::TimeScale::Gps, 3},
    {'I', ' ', std::nullopt, 7},
}};

struct Column {
    std::size_t First;
    std::size_t Width;
};

struct RecordColumns {
    Column Year, Month, Day, Hour, Minute, Second;
    bool TwoDigitYear;
};

// A record's first line: RINEX 2.11 Table A4 (I2,1X,I2.2,4(1X,I2),F5.1)
// and RINEX 3.04 Table A6 (A1,I2.2,1X,I4,5(1X,I2.2)).
constexpr RecordColumns Rinex2Columns{{4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}, {18, 5}, true};
constexpr RecordColumns Rinex3Columns{{5, 4}, {10, 2}, {13, 2}, {16, 2}, {19, 2}, {22, 2}, false};

std::optional<scales::ScaleTime> RecordTime(std::string_view line, const RecordColumns& columns) {
    const auto at = [&](const Column& column) {
        return WholeNumber(Field(line, column.First, column.Width));
    };
    const auto year = at(columns.Year);
    const auto month = at(columns.Month);
    const auto day = at(columns.Day);
    const auto hour = at(columns.Hour);
    const auto minute = at(columns.Minute);
    const auto second = SecondsField(Field(line, columns.Second.First, columns.Second.Width));
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return CalendarTime(columns.TwoDigitYear ? FullYear(*year) : *year, *month, *day, *hour, *minute, *second);
}

const NavigationSystem* SystemOf(char letter, bool rinex2) {
    for (const NavigationSystem& system : Systems) {
        if ((rinex2 ? system.Rinex2Type : system.Letter) == letter && letter != ' ') {
            return &system;
        }
    }
    return nullptr;
}

// The records read: the earliest and latest in GPS time, as records come
// grouped by satellite rather than in time order.
struct RecordTally {
    std::int64_t Records = 0;
    std::int64_t Unread = 0;  // IRNSS records
    SpanEpoch First{};
    SpanEpoch Last{};
    std::optional<scales::TimeScale> Scale;
    bool Mixed = false;

    void Add(const SpanEpoch& epoch, scales::TimeScale scale) {
        if (Records == 0 || epoch.Gps < First.Gps) {
            First = epoch;
        }
        if (Records == 0 || epoch.Gps > Last.Gps) {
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
        const auto time = RecordTime(*line, rinex2 ? Rinex2Columns : Rinex3Columns);
        if (system == nullptr || !time) {
            return SpanRefusal{"a linha não é o começo de um registro de navegação", number};
        }
        open = system;
        openLine = number;
        continuation = 0;
        if (!system->Scale) {
            ++tally.Unread;
            continue;
        }
        auto epoch = SpanEpochOf(*system->Scale, *time, list, number);
        if (auto* refusal = std::get_if<SpanRefusal>(&epoch)) {
            return *refusal;
        }
        tally.Add(std::get<SpanEpoch>(epoch), *system->Scale);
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
    if (tally.Unread > 0) {
        span.Notes.push_back(std::to_string(tally.Unread) +
                             " registros IRNSS ficam de fora: a escala de tempo IRNSS não é lida");
    }
    return span;
}

}  // namespace orbivane::formats
