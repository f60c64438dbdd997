#include "cli/SpanRecords.h"

#include "cli/DisplayWidth.h"
#include "cli/FieldEscaping.h"
#include "cli/ReportColumns.h"
#include "cli/ShownArgument.h"
#include "gnss/DecimalFraction.h"
#include "gnss/IsoCalendar.h"

#include <algorithm>
#include <array>
#include <span>

namespace orbivane::cli {
namespace {

// Nanoseconds since the GPS epoch: the widest span's ends, widened by the
// widest margin, are far inside its range.
__extension__ using WideNanoseconds = __int128;

struct KindSpelling {
    formats::FileKind Kind;
    std::string_view Key;
    std::string_view Label;  // in text
};

constexpr auto Kinds = std::to_array<KindSpelling>({
    {formats::FileKind::Observation, "observation", "observação RINEX"},
    {formats::FileKind::Navigation, "navigation", "navegação RINEX"},
    {formats::FileKind::Orbit, "orbit", "órbita SP3"},
    {formats::FileKind::Clock, "clock", "relógio RINEX"},
});

constexpr std::string_view NoteSeparator = "; ";
constexpr std::string_view DaySeparator = " ";

// The value of a column for a file, in a format: empty where there is none.
using ValueOf = std::string (*)(const ShownSpan& shown, OutputFormat format);

// A value of the record. Key names it in JSON and CSV, Label in text; a
// column without a key is written in text only, one without a label in
// JSON and CSV only (text joins the date and time of an epoch, and lists
// the days where the records give the first and last).
struct SpanColumn {
    std::string_view Key;
    std::string_view Label;
    ValueKind Kind;
    ValueOf Value;
};

std::string DateOf(std::int64_t daysFromEpoch, OutputFormat format) {
    std::string text;
    AppendDate(text, iso::CivilFromDays(daysFromEpoch + gps::EpochDaysFromUnixEpoch),
               format == OutputFormat::Text ? DateStyle::Civil : DateStyle::Iso);
    return text;
}

std::string ClockOf(const gps::TimeOfDay& time, std::int32_t nanoseconds) {
    std::string text;
    AppendClock(text, time, nanoseconds);
    return text;
}

std::string ScaleDate(const scales::ScaleTime& time, OutputFormat format) {
    return DateOf(time.DaysFromEpoch, format);
}

std::string ScaleClock(const scales::ScaleTime& time) {
    return ClockOf(time.Time, time.Nanoseconds);
}

std::string GpsDate(const gps::Instant& instant, OutputFormat format) {
    return DateOf(instant.Seconds / gps::SecondsPerDay, format);
}

std::string GpsClock(const gps::Instant& instant) {
    return ClockOf(gps::Describe(instant.Seconds).Time, instant.Nanoseconds);
}

// Seconds with their fraction, as --add and --margin read them: "30", "0.5".
std::string Seconds(std::int64_t seconds, std::int32_t nanoseconds) {
    std::string text = std::to_string(seconds);
    decimal::AppendNanoseconds(text, nanoseconds);
    return text;
}

std::string Escaped(std::string_view text, OutputFormat format) {
    return format == OutputFormat::Text ? ShownArgument(text, LongestShownPath) : EscapedField(format, text);
}

std::string Week(std::int64_t day) {
    return std::to_string(day / gps::DaysPerWeek);
}

std::string DayOfWeek(std::int64_t day) {
    return std::to_string(day % gps::DaysPerWeek);
}

std::int64_t FirstDay(const ShownSpan& shown) {
    return shown.Widened.First.Seconds / gps::SecondsPerDay;
}

std::int64_t LastDay(const ShownSpan& shown) {
    return shown.Widened.Last.Seconds / gps::SecondsPerDay;
}

std::string DaysListed(const ShownSpan& shown) {
    std::string text;
    for (const std::int64_t day : DaysTouched(shown.Widened)) {
        text.append(text.empty() ? "" : DaySeparator).append(Week(day)).append("/").append(DayOfWeek(day));
    }
    return text;
}

std::string Notes(const ShownSpan& shown, OutputFormat format) {
    std::string text;
    for (const std::string& note : shown.Span.Notes) {
        text.append(text.empty() ? "" : NoteSeparator).append(note);
    }
    return text.empty() ? text : Escaped(text, format);
}

constexpr auto Columns = std::to_array<SpanColumn>({
    {"file", "Arquivo", ValueKind::Text, [](const ShownSpan& s, OutputFormat f) { return Escaped(s.Path, f); }},
    {"kind", "Tipo", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) {
         const KindSpelling& kind = *std::ranges::find(Kinds, s.Span.Kind, &KindSpelling::Kind);
         return std::string(f == OutputFormat::Text ? kind.Label : kind.Key);
     }},
    {"version", "Versão", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return s.Span.Version.empty() ? "" : Escaped(s.Span.Version, f); }},
    {"compression", "Compressão", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) {
         return s.Span.Compression.empty() ? "" : Escaped(s.Span.Compression, f);
     }},
    {"scale", "Escala de tempo", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat) { return std::string(scales::NameOf(s.Span.Scale)); }},
    {"", "Primeira época", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) {
         return ScaleDate(s.Span.First.Time, f) + " " + ScaleClock(s.Span.First.Time);
     }},
    {"", "Última época", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) {
         return ScaleDate(s.Span.Last.Time, f) + " " + ScaleClock(s.Span.Last.Time);
     }},
    {"", "Primeira época GPS", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return GpsDate(s.Span.First.Gps, f) + " " + GpsClock(s.Span.First.Gps); }},
    {"", "Última época GPS", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return GpsDate(s.Span.Last.Gps, f) + " " + GpsClock(s.Span.Last.Gps); }},
    {"first_date", "", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return ScaleDate(s.Span.First.Time, f); }},
    {"first_time", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat) { return ScaleClock(s.Span.First.Time); }},
    {"last_date", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat f) { return ScaleDate(s.Span.Last.Time, f); }},
    {"last_time", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat) { return ScaleClock(s.Span.Last.Time); }},
    {"first_gps_date", "", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return GpsDate(s.Span.First.Gps, f); }},
    {"first_gps_time", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat) { return GpsClock(s.Span.First.Gps); }},
    {"last_gps_date", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat f) { return GpsDate(s.Span.Last.Gps, f); }},
    {"last_gps_time", "", ValueKind::Text, [](const ShownSpan& s, OutputFormat) { return GpsClock(s.Span.Last.Gps); }},
    {"interval_s", "Intervalo (s)", ValueKind::Number,
     [](const ShownSpan& s, OutputFormat) {
         const std::optional<std::int64_t> interval = s.Span.IntervalNanoseconds;
         return interval ? Seconds(*interval / decimal::NanosecondsPerSecond,
                                   static_cast<std::int32_t>(*interval % decimal::NanosecondsPerSecond))
                         : std::string();
     }},
    {"epochs", "Épocas", ValueKind::Number, [](const ShownSpan& s, OutputFormat) { return std::to_string(s.Span.Epochs); }},
    {"marker", "Marcador", ValueKind::Text,
     [](const ShownSpan& s, OutputFormat f) { return s.Span.Marker ? Escaped(*s.Span.Marker, f) : std::string(); }},
    {"satellites", "Satélites", ValueKind::Number,
     [](const ShownSpan& s, OutputFormat) {
         return s.Span.Satellites ? std::to_string(*s.Span.Satellites) : std::string();
     }},
    {"margin_s", "Margem (s)", ValueKind::Number,
     [](const ShownSpan& s, OutputFormat) {
         return s.Margin ? Seconds(s.Margin->Seconds, s.Margin->Nanoseconds) : std::string();
     }},
    {"", "Dias GPS (semana/dia)", ValueKind::Text, [](const ShownSpan& s, OutputFormat) { return DaysListed(s); }},
    {"first_gps_week", "", ValueKind::Number, [](const ShownSpan& s, OutputFormat) { return Week(FirstDay(s)); }},
    {"first_gps_day_of_week", "", ValueKind::Number,
     [](const ShownSpan& s, OutputFormat) { return DayOfWeek(FirstDay(s)); }},
    {"last_gps_week", "", ValueKind::Number, [](const ShownSpan& s, OutputFormat) { return Week(LastDay(s)); }},
    {"last_gps_day_of_week", "", ValueKind::Number,
     [](const ShownSpan& s, OutputFormat) { return DayOfWeek(LastDay(s)); }},
    {"notes", "Notas", ValueKind::Text, Notes},
});

constexpr bool HasKey(const SpanColumn& column) {
    return !column.Key.empty();
}

constexpr std::size_t KeyedCount = static_cast<std::size_t>(std::ranges::count_if(Columns, HasKey));

constexpr std::array<KeyedColumn, KeyedCount> KeyedColumns() {
    std::array<KeyedColumn, KeyedCount> keyed{};
    std::size_t next = 0;
    for (const SpanColumn& column : Columns) {
        if (HasKey(column)) {
            keyed.at(next++) = {column.Key, column.Kind};
        }
    }
    return keyed;
}

constexpr std::array<KeyedColumn, KeyedCount> RecordColumns = KeyedColumns();

// The values line up: each label is padded to the widest.
constexpr std::size_t LabelWidth = [] {
    std::size_t widest = 0;
    for (const SpanColumn& column : Columns) {
        widest = std::max(widest, DisplayWidth(column.Label));
    }
    return widest;
}();

void AppendText(const ShownSpan& shown, std::string& out) {
    for (const SpanColumn& column : Columns) {
        if (column.Label.empty()) {
            continue;
        }
        const std::string value = column.Value(shown, OutputFormat::Text);
        out.append(column.Label).append(":").append(LabelWidth + 2 - DisplayWidth(column.Label), ' ');
        out.append(value.empty() ? MissingValueText : value).push_back('\n');
    }
}

}  // namespace

SpanEnds Widened(const SpanEnds& span, const gps::Instant& margin) {
    const auto nanosecondsOf = [](const gps::Instant& instant) {
        return static_cast<WideNanoseconds>(instant.Seconds) * decimal::NanosecondsPerSecond + instant.Nanoseconds;
    };
    const auto instantOf = [](WideNanoseconds nanoseconds) {
        const WideNanoseconds last = static_cast<WideNanoseconds>(gps::LastSecond) * decimal::NanosecondsPerSecond +
                                     (decimal::NanosecondsPerSecond - 1);
        nanoseconds = std::clamp<WideNanoseconds>(nanoseconds, 0, last);
        return gps::Instant{static_cast<std::int64_t>(nanoseconds / decimal::NanosecondsPerSecond),
                            static_cast<std::int32_t>(nanoseconds % decimal::NanosecondsPerSecond)};
    };
    const WideNanoseconds widen = nanosecondsOf(margin);
    return {instantOf(nanosecondsOf(span.First) - widen), instantOf(nanosecondsOf(span.Last) + widen)};
}

std::vector<std::int64_t> DaysTouched(const SpanEnds& span) {
    std::vector<std::int64_t> days;
    for (std::int64_t day = span.First.Seconds / gps::SecondsPerDay; day <= span.Last.Seconds / gps::SecondsPerDay;
         ++day) {
        days.push_back(day);
    }
    return days;
}

void AppendSpanRecord(const ShownSpan& shown, OutputFormat format, std::string& out) {
    if (format == OutputFormat::Text) {
        AppendText(shown, out);
        return;
    }
    std::array<std::string, KeyedCount> values;
    std::size_t next = 0;
    for (const SpanColumn& column : Columns) {
        if (HasKey(column)) {
            values.at(next++) = column.Value(shown, format);
        }
    }
    SpanKeyedRecords().Append(format, values, out);
}

const KeyedRecords& SpanKeyedRecords() {
    static const KeyedRecords records{std::span<const KeyedColumn>(RecordColumns)};
    return records;
}

}  // namespace orbivane::cli
