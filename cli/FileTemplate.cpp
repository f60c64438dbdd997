#include "cli/FileTemplate.h"

#include "cli/CliMessages.h"
#include "cli/ShownArgument.h"
#include "cli/Utf8Decoding.h"
#include "gnss/CalendarConstants.h"
#include "gnss/DecimalFraction.h"
#include "gnss/WeekText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orbivane::cli {

// A keyword writes either one of the record's columns, as the record
// writes it, so that a value never has two writers, or a value of its own
// (the padded forms of file names, the station) through Append.
struct TemplateKeyword {
    std::string_view Spelling;
    std::string_view Column;  // the column's key; empty for a keyword of its own
    bool TakesStation;
    bool OfUtc;  // whether the value needs the leap-second list
    void (*Append)(std::string& out, const Record& record, std::string_view station);  // null with Column
};

namespace {

constexpr char KeywordMark = '%';
constexpr std::size_t TwoDigits = 2;
constexpr std::size_t DayOfWeekDigits = 1;
constexpr std::int64_t ThreeHours = 3;
constexpr std::int64_t SixHours = 6;
constexpr std::int64_t TwelveHours = 12;
constexpr std::int64_t QuarterHourMinutes = 15;
constexpr char FirstHourLetter = 'a';

std::int64_t RoundedDown(std::int64_t value, std::int64_t step) {
    return value / step * step;
}

// A keyword that writes a column of the record.
constexpr TemplateKeyword ColumnKeyword(std::string_view spelling, std::string_view column, bool ofUtc = false) {
    return {spelling, column, false, ofUtc, nullptr};
}

// A keyword that writes a value of its own.
constexpr TemplateKeyword OwnKeyword(std::string_view spelling,
                                     void (*append)(std::string&, const Record&, std::string_view)) {
    return {spelling, {}, false, false, append};
}

// Longer spellings before the shorter ones that begin them (%ha before
// %h): the first that matches is the longest. The keywords after %% are
// GNSSTk's where it has one for the value and its letter is free here:
// the print identifiers of GNSSTk's TimeString.hpp, CivilTime (%f),
// GPSWeekSecond (%F %G %E %w %g), YDSTime (%s), JulianDate (%J), MJD
// (%Q), UnixTime (%U), TimeTag (%P) and GALWeekSecond (%L), in
// github.com/SGL-UT/gnsstk, core/lib/TimeHandling. GNSSTk writes the
// BeiDou week as %D, which is the GPS day of the week here, and every
// second of week as %g; decimal years it does not write.
constexpr std::array<TemplateKeyword, 33> Keywords{{
    OwnKeyword("%ha",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, RoundedDown(record.Time.Hour, ThreeHours), TwoDigits);
               }),
    OwnKeyword("%hb",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, RoundedDown(record.Time.Hour, SixHours), TwoDigits);
               }),
    OwnKeyword("%hc",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, RoundedDown(record.Time.Hour, TwelveHours), TwoDigits);
               }),
    OwnKeyword("%Y", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Date.Year, MinimumYearDigits); }),
    OwnKeyword("%y",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, record.Date.Year % calendar::YearsPerCentury, TwoDigits);
               }),
    OwnKeyword("%m", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Date.Month, TwoDigits); }),
    OwnKeyword("%d", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Date.Day, TwoDigits); }),
    OwnKeyword("%h", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Time.Hour, TwoDigits); }),
    OwnKeyword("%M", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Time.Minute, TwoDigits); }),
    OwnKeyword("%S", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Time.Second, TwoDigits); }),
    OwnKeyword("%n", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.DayOfYear, DayOfYearDigits); }),
    OwnKeyword("%W",
               [](std::string& out, const Record& record, std::string_view) {
                   std::array<char, LargestDecimalDigits> week;
                   out.append(week.data(), WriteWeekText(week.data(), static_cast<double>(record.Gps.Week)));
               }),
    OwnKeyword("%D", [](std::string& out, const Record& record,
                        std::string_view) { AppendZeroPaddedDigits(out, record.Gps.DayOfWeek, DayOfWeekDigits); }),
    OwnKeyword("%H", [](std::string& out, const Record& record,
                        std::string_view) { out.push_back(static_cast<char>(FirstHourLetter + record.Time.Hour)); }),
    OwnKeyword("%t",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, RoundedDown(record.Time.Minute, QuarterHourMinutes), TwoDigits);
               }),
    {"%r",
     {},
     true,
     false,
     [](std::string& out, const Record&, std::string_view station) {
         out.append(station);
     }},
    OwnKeyword("%%", [](std::string& out, const Record&, std::string_view) { out.push_back(KeywordMark); }),
    OwnKeyword("%f",
               [](std::string& out, const Record& record, std::string_view) {
                   AppendZeroPaddedDigits(out, record.Time.Second, TwoDigits);
                   decimal::AppendNanoseconds(out, record.TimeNanoseconds);
               }),
    ColumnKeyword("%F", "gps_week"),
    ColumnKeyword("%G", "gps_week_in_rollover"),
    ColumnKeyword("%E", "gps_rollover_count"),
    ColumnKeyword("%w", "gps_day_of_week"),
    ColumnKeyword("%g", "seconds_of_week"),
    ColumnKeyword("%s", "seconds_of_day"),
    ColumnKeyword("%J", "julian_date"),
    ColumnKeyword("%Q", "modified_julian_date"),
    ColumnKeyword("%U", "unix_seconds", true),
    ColumnKeyword("%P", "time_scale"),
    ColumnKeyword("%v", "decimal_year"),
    ColumnKeyword("%Lg", "galileo_seconds_of_week"),
    ColumnKeyword("%L", "galileo_week"),
    ColumnKeyword("%Bg", "beidou_seconds_of_week"),
    ColumnKeyword("%B", "beidou_week"),
}};

// Where a text comes from: the option that the messages name, and whether
// it may name a station, with the refusal of %r when it may not.
struct KeywordText {
    std::string_view Option;
    bool StationAllowed;
    std::string_view StationRefusal;
};

// A byte that is not valid UTF-8 is a character by itself, as
// ShownArgument shows it.
std::size_t CharacterLength(std::string_view bytes) {
    return std::max<std::size_t>(DecodeUtf8(bytes).Length, 1);
}

// C0, DEL and C1: each reaches a terminal as a control. A byte that is not
// valid UTF-8 is none, and is copied as it stands.
bool IsControl(std::string_view character) {
    const Utf8Character decoded = DecodeUtf8(character);
    return decoded.Length != 0 && IsControlCodePoint(decoded.CodePoint);
}

// The unknown keyword is the % and the whole character after it, if any,
// so that a keyword such as "%é" is shown as written.
std::string UnknownKeywordRefusal(std::string_view fromMark, std::size_t position, std::string_view option) {
    const std::size_t afterMark = fromMark.size() > 1 ? CharacterLength(fromMark.substr(1)) : 0;
    return std::string(UnknownKeywordMessage) + std::to_string(position) + std::string(UnknownKeywordOf) +
           std::string(option) + std::string(OptionTextSeparator) + ShownArgument(fromMark.substr(0, 1 + afterMark));
}

const ReportColumn* ColumnOf(const TemplateKeyword& keyword) {
    if (keyword.Column.empty()) {
        return nullptr;
    }
    const std::span<const ReportColumn> columns = ReportColumns();
    return &*std::ranges::find(columns, keyword.Column, &ReportColumn::Key);
}

std::optional<FileTemplate> Compile(std::string_view text, const KeywordText& from, std::string& refusal) {
    FileTemplate compiled;
    std::string pieceText;
    std::size_t charactersRead = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (rest.front() != KeywordMark) {
            const std::size_t length = CharacterLength(rest);
            if (IsControl(rest.substr(0, length))) {
                refusal = std::string(TemplateControlMessage) + std::string(from.Option) +
                          std::string(OptionTextSeparator) + ShownArgument(text);
                return std::nullopt;
            }
            pieceText.append(rest.substr(0, length));
            rest.remove_prefix(length);
            ++charactersRead;
            continue;
        }
        const auto keyword = std::ranges::find_if(
            Keywords, [rest](const TemplateKeyword& candidate) { return rest.starts_with(candidate.Spelling); });
        if (keyword == Keywords.end()) {
            refusal = UnknownKeywordRefusal(rest, charactersRead + 1, from.Option);
            return std::nullopt;
        }
        if (keyword->TakesStation && !from.StationAllowed) {
            refusal = std::string(from.StationRefusal) + ShownArgument(text);
            return std::nullopt;
        }
        compiled.Pieces.push_back({std::move(pieceText), &*keyword, ColumnOf(*keyword)});
        pieceText.clear();
        rest.remove_prefix(keyword->Spelling.size());
        charactersRead += keyword->Spelling.size();
    }
    compiled.Tail = std::move(pieceText);
    return compiled;
}

}  // namespace

std::optional<FileTemplate> CompileTemplate(std::string_view text, bool stationGiven, std::string& refusal) {
    return Compile(text, {TemplateOption, stationGiven, StationKeywordWithoutStationMessage}, refusal);
}

std::optional<FileTemplate> CompilePrintFormat(std::string_view text, std::string& refusal) {
    return Compile(text, {PrintOption, false, StationKeywordInPrintMessage}, refusal);
}

bool WriteExpanded(const FileTemplate& compiled, const Record& record, std::string_view station, BufferedOutput& out) {
    for (const TemplatePiece& piece : compiled.Pieces) {
        out.Text().append(piece.Text);
        if (piece.Column == nullptr) {
            piece.Keyword->Append(out.Text(), record, station);
        } else if (!piece.Column->Write(record, DateStyle::Iso, out.Text())) {
            out.Text().append(MissingValueText);
        }
        if (!out.Pass()) {
            return false;
        }
    }
    out.Text().append(compiled.Tail);
    return out.Pass();
}

bool UsesStation(const FileTemplate& compiled) {
    return std::ranges::any_of(compiled.Pieces, [](const TemplatePiece& piece) { return piece.Keyword->TakesStation; });
}

bool UsesUtc(const FileTemplate& compiled) {
    return std::ranges::any_of(compiled.Pieces, [](const TemplatePiece& piece) { return piece.Keyword->OfUtc; });
}

}  // namespace orbivane::cli
